// The walk state of a fax log client (native: callers hold a pointer), and
// the shared registration count in "faxflow.FCFAXLO".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fax/control/faxflow/logs/fclog.h"

namespace faxflow {

inline constexpr std::uint32_t kViewWindow = 30;  // entries cached per view
// The device client of log work: the blocked numbers, the device's list, uploads.
inline constexpr char kFaxLogClientName[] = "Fax History Log";
inline constexpr DWORD kFaxLogClientMode = 4;

struct LogView {
  WORD number = 0;
  bool started = false;       // the walk's first call has been made
  DWORD seen_counter = 0;     // the file's or queue's change counter then
  bool oldest_first = true;
  LONG position = 0;          // record index (log views)
  std::vector<FCLogEntry> cache;
  LONG first = -1;            // record index of cache[0]; -1 none
  std::vector<WORD> returned;  // the pending view: tasks handed out in this walk
};

}  // namespace faxflow

namespace faxflow {

// The upload of a received fax again from the device's memory.
struct DeviceUpload {
  VdiClient client = 0;       // "Fax History Log", registered at the first upload
  bool registered = false;    // its management-object registration
  HWND transfer{};            // none when no upload is under way
  LONG record_number = 0;     // of the receive log's entry being uploaded
  char directory[13] = {};    // the new receive directory's name
};

// Ends the upload under way and drops the registration; the device client stays.
void EndDeviceUpload(DeviceUpload& upload);
// The same, and the device client unregistered.
void DropDeviceClient(DeviceUpload& upload);

}  // namespace faxflow

struct FCLogClient {
  std::array<faxflow::LogView, 4> views;
  faxflow::DeviceUpload upload;
  // The log directory as first found for this client: the walks of the fax
  // log program then read no registry for each entry.
  std::string log_directory;
};

namespace faxflow {

void ResetView(LogView& view, bool oldest_first);
// The log file of a log view ("send.log", "recv.log") in the log directory.
LONG LogPathOfView(WORD view, std::string& path);
// The same in the client's log directory, found at its first use.
LONG LogPathOfView(FCLogClient& client, WORD view, std::string& path);
// Raises "FaxLogChanged" (0x1 pending, 0x10 sent, 0x100 received).
void RaiseFaxLogChanged(LONG bits);
// Unregisters "FaxLogChanged" when this process holds it (the library's detach).
void ReleaseFaxLogChanged();
inline LONG ChangedBitOfView(WORD view) { return view == kFCLogViewSent ? 0x10 : view == kFCLogViewReceived ? 0x100 : 0x1; }

// The registration count of the shared section; nothing when unmapped.
LONG* FaxLogRegistrationCount();

// The pending view's next entries.
LONG PendingEntries(LogView& view, FCLogEntry* entries, WORD capacity, WORD* count);
// A pending task as an entry; -1 when it is not in the task queue.
LONG PendingEntry(WORD handle, FCLogEntry& entry);

}  // namespace faxflow
