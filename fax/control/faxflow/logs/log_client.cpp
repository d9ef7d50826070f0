// The client helpers of log_client.h: views, paths, the shared count and
// the "FaxLogChanged" object.
#include "fax/control/faxflow/logs/log_client.h"

#include "fax/control/faxflow/logs/log_paths.h"
#include "foundation/modelbase/modelbase.h"
#include "foundation/objbus/objbus.h"
#include "platform/base/system_root.h"

namespace faxflow {
namespace {

// A mapped section together with the system root it was mapped under; FaxLogRegistrationCount
// compares that root to decide whether the view still serves.
struct CountMapping {
  HANDLE handle;
  LONG* view = nullptr;
  std::string root;
};
// Per process, as long as it runs; remapped when the system root changes.
CountMapping count_mapping;

// Registered on first use and kept for the process's life.
ObjRegistration changed_object = 0;

}  // namespace

// Assigning a fresh LogView drops the cache, the position and the list of tasks handed out, and
// marks the walk as not started. The number alone is carried over.
void ResetView(LogView& view, bool oldest_first) {
  WORD number = view.number;
  view = LogView{};
  view.number = number;
  view.oldest_first = oldest_first;
}

// Every view but the sent one gives the receive log, so callers sort out the pending and device
// views first.
LONG LogPathOfView(WORD view, std::string& path) {
  std::string dir;
  if (LONG got = FaxLogDirectory(dir); got != 0) return got;
  path = dir + (view == kFCLogViewSent ? kSendLogName : kReceiveLogName);
  return 0;
}

LONG LogPathOfView(FCLogClient& client, WORD view, std::string& path) {
  // Once found, the directory stays with the client until it is unregistered; a later change of
  // the setting is not seen by it.
  if (client.log_directory.empty())
    if (LONG got = FaxLogDirectory(client.log_directory); got != 0) return got;
  path = client.log_directory + (view == kFCLogViewSent ? kSendLogName : kReceiveLogName);
  return 0;
}

void RaiseFaxLogChanged(LONG bits) {
  // A registration that yields 0 is tried again at the next change; this change then goes
  // unannounced.
  if (!changed_object) changed_object = ObjRegisterObject("FaxLogChanged", GetRegDefaultModelID(nullptr, 0));
  if (changed_object) ObjSetValueInt(changed_object, bits, nullptr);
}

void ReleaseFaxLogChanged() {
  if (changed_object) ObjUnregisterObject(changed_object);
  // Zeroed so that a later RaiseFaxLogChanged registers anew instead of using a dead registration.
  changed_object = 0;
}

LONG* FaxLogRegistrationCount() {
  std::string root = lumaro::SystemRootDirectory();
  if (count_mapping.view && count_mapping.root == root) return count_mapping.view;
  if (count_mapping.view) UnmapViewOfFile(count_mapping.view);
  // Also reached when the section was created but its view could not be mapped: the old handle is
  // closed and both steps are tried again.
  if (count_mapping.handle) CloseHandle(count_mapping.handle);
  count_mapping = CountMapping{};
  count_mapping.root = root;
  // Backed by the paging file, not a file on disk. Processes using the same name share the one
  // LONG, which Windows sets to 0 when the section is first created.
  count_mapping.handle =
      CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(LONG), "faxflow.FCFAXLO");
  if (!count_mapping.handle) return nullptr;
  count_mapping.view = static_cast<LONG*>(MapViewOfFile(count_mapping.handle, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(LONG)));
  return count_mapping.view;
}

}  // namespace faxflow
