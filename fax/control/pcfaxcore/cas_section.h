// What the library keeps per process (its view of the shared area "QXLMCAS",
// its mutex) and in the shared section "pcfaxcore.CASMGR0", the same bytes in
// every process, all fixed-width and little-endian:
//   0 u32 load count, 4/8/12 u32 head blocks of the task, receive and log
//   queues, 16 u16 next event handle, 18 u16 look-free call count,
//   20 u32 largest reported receive count, 24 u8 event current,
//   25 u8 started, 26 u8 abort requested, 27 reserved, 28 u32 current handle
//   (0xFFFFFFFF none), 32 u32 id of the process that picked it,
//   36 the 383-byte control header copy, 419 the 128-byte record copy,
//   547 the 256-byte external data block.
#pragma once

#include <cstdint>
#include <string>

#include "fax/control/pcfaxcore/queue_records.h"
#include "platform/windows.h"

namespace pcfaxcore {

inline constexpr std::size_t kSectionSize = 803;

void AttachProcess(HINSTANCE instance);
void DetachProcess();

// Goes up at every attach: per-process state kept elsewhere (walk cursors,
// the auto-receive state) starts afresh when it changes, as in a process
// that attached anew after changing roots.
unsigned AttachGeneration();

// The blockmem area of the index in this process.
DWORD IndexArea();

// Fields of the shared section.
DWORD LoadCount();
void SetLoadCount(DWORD count);
DWORD QueueHead(DWORD queue);  // 0 while the queue is not loaded
void SetQueueHead(DWORD queue, DWORD head);
WORD NextHandle();
void SetNextHandle(WORD handle);
WORD LookFreeCount();
void SetLookFreeCount(WORD count);
DWORD ReportedCount();
void SetReportedCount(DWORD count);

struct SendEvent {
  bool current = false;
  bool started = false;
  bool abort = false;
  DWORD handle = 0xFFFFFFFFu;
  DWORD process = 0;
  ControlHeader header;
  FileRecord record;
};
SendEvent CurrentEvent();
void SetCurrentEvent(const SendEvent& event);
// Ends the current event (current and started flags cleared, no handle).
void EndCurrentEvent();

StoredRecord<kExternalDataSize> ExternalData();
void SetExternalData(const StoredRecord<kExternalDataSize>& block);
// The queue directory from the external data block (bytes 2-69).
std::string QueueDirectory();

// Holds "qxCASMutex" for one call. A wait that ends without it fails the
// call; a mutex abandoned by a holder that died counts as taken, and the
// index, which it may have left half relinked, is then built again from the
// queue files.
class CasLock {
 public:
  CasLock();
  ~CasLock();
  CasLock(const CasLock&) = delete;
  CasLock& operator=(const CasLock&) = delete;
  bool ok() const { return owned_; }

 private:
  bool owned_ = false;
};

}  // namespace pcfaxcore
