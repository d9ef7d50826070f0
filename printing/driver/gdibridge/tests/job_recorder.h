// A recorder that stands in for the user-mode half in tests of the
// kernel-mode half: the job entries in order and every write with its bytes. Each write is answered in
// full unless the recorder is told otherwise: from a given write on every
// write answers 0, and a font query (BLOCK_FONTQUERY) is taken only for a
// family the recorder was told is installed, as the user-mode side takes it
// only then. Installed, it takes the kernel-mode half's job entries
// (gJobEntries) in place of the user-mode half.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "printing/driver/gdibridge/user_mode/spooler_calls.h"

namespace gdibridge {

struct RecordedWrite {
  const DeviceContext* job;
  std::vector<std::uint8_t> bytes;
  DWORD size;
  DWORD answered;
};

enum class JobEvent { StartDoc, StartPage, EndDoc, Close };

struct RecordedJobEvent {
  JobEvent event;
  const DeviceContext* job;
  std::size_t writes_before;  // how many writes had come before it
};

class JobRecorder {
 public:
  static JobRecorder& Get();

  // Puts the recorder's job entries in gJobEntries; Uninstall puts the
  // user-mode half's back.
  void Install();
  void Uninstall();

  // Forgets what was recorded and every instruction.
  void Clear();
  // Keep each write with its bytes (default), or only count the writes and
  // their bytes.
  void KeepBytes(bool keep);
  // Writes numbered from 0 since the last Clear answer 0 from `index` on.
  void FailWritesFrom(std::size_t index);
  // The next job start answers null.
  void FailNextStartDoc();
  void InstallFont(const std::u16string& family);

  std::vector<RecordedWrite> Writes() const;
  std::vector<RecordedJobEvent> Events() const;
  std::uint64_t BytesWritten() const;  // kept or not
  std::size_t OpenJobs() const;

  // Called by the job entries.
  DeviceContext* StartDoc(HANDLE printer, DWORD jobId);
  void Note(JobEvent event, const DeviceContext* job);
  void Close(DeviceContext* job);
  DWORD Write(const DeviceContext* job, const std::uint8_t* data, DWORD size);

 private:
  JobRecorder() = default;
  bool Takes(const std::uint8_t* data, DWORD size) const;
};

}  // namespace gdibridge
