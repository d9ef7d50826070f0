// The fax log functions of fclog.h that walk and read the views.
#include <new>

#include "fax/control/faxflow/logs/device_merge.h"
#include "fax/control/faxflow/logs/log_client.h"
#include "fax/control/faxflow/logs/log_file.h"
#include "fax/control/faxflow/logs/log_lock.h"
#include "fax/control/faxflow/logs/log_walk.h"
#include "fax/control/pcfaxcore/pcfaxcore.h"

using namespace faxflow;

extern "C" LONG FCLogRegister(FCLogClient** client) {
  if (!client) return kFCLogBadArgument;
  FaxLogLock lock;
  FCLogClient* made = new (std::nothrow) FCLogClient;
  if (!made) return kFCLogNoMemory;
  // ResetView keeps a view's number, so it is set first; it equals the view's index in the array.
  for (WORD v = 0; v < made->views.size(); ++v) {
    made->views[v].number = v;
    ResetView(made->views[v], true);
  }
  // Paired with the QXCASUnLoad in FCLogUnregister.
  QXCASLoad(0);
  // The count is null when the shared section cannot be mapped; the registration then succeeds
  // uncounted.
  if (LONG* registered = FaxLogRegistrationCount()) ++*registered;
  *client = made;
  return 0;
}

extern "C" LONG FCLogUnregister(FCLogClient* client) {
  if (!client) return kFCLogNoClient;
  FaxLogLock lock;
  // The upload state lives inside the client, so it is dropped before the delete.
  DropDeviceClient(client->upload);
  QXCASUnLoad(0);
  delete client;
  // The test for more than 0 keeps the shared count from going negative when a registration was
  // not counted.
  if (LONG* registered = FaxLogRegistrationCount(); registered && *registered > 0) --*registered;
  return 0;
}

extern "C" LONG FCLogReset(FCLogClient* client, WORD view, WORD reserved, WORD oldest_first) {
  if (!client) return kFCLogNoClient;
  if (reserved != 0) return kFCLogBadReserved;
  // All four views can be reset, the device view included, and the order must be exactly 0 or 1.
  if (view > kFCLogViewDevice || oldest_first > 1) return kFCLogBadArgument;
  FaxLogLock lock;
  ResetView(client->views[view], oldest_first == 1);
  return 0;
}

extern "C" LONG FCLogGetEntries(FCLogClient* client, WORD view, FCLogEntry* entries, WORD capacity, WORD* count) {
  if (!client) return kFCLogNoClient;
  if (view > kFCLogViewDevice || !entries || capacity == 0 || !count) return kFCLogBadArgument;
  *count = 0;
  // The count is zeroed before this point, so a failure from here on leaves the caller with 0
  // entries rather than an old value.
  FaxLogLock lock;
  if (!lock.held()) return kFCLogFileFailed;
  LogView& v = client->views[view];
  if (view == kFCLogViewPending) return PendingEntries(v, entries, capacity, count);
  if (view == kFCLogViewDevice) {
    // The device's list is fetched, as the merge fetches it, and dropped.
    std::vector<DeviceLogEntry> dropped;
    // Even when the fetch succeeds, `entries` stays untouched and the count stays 0; the result
    // code is all the caller gets.
    return FetchDeviceLog(dropped);
  }
  std::string path;
  if (LONG got = LogPathOfView(*client, view, path); got != 0) return got;
  // Opened for this call alone and closed on return, before the lock is released. What carries the
  // walk from one call to the next is the view `v`.
  LogFile file;
  if (LONG got = file.Open(path); got != 0) return got;
  return WalkLogView(file, v, entries, capacity, count);
}

extern "C" LONG FCLogGetSpecificEntry(FCLogClient* client, WORD view, FCLogEntry* entry, LONG record_number) {
  if (!client) return kFCLogNoClient;
  // The device view is refused here, unlike in FCLogGetEntries.
  if (view > kFCLogViewReceived || !entry) return kFCLogBadArgument;
  FaxLogLock lock;
  if (!lock.held()) return kFCLogFileFailed;
  // For a pending fax the record number is the task's event handle, of which the low 16 bits are
  // used.
  if (view == kFCLogViewPending) return PendingEntry(static_cast<WORD>(record_number), *entry);
  std::string path;
  if (LONG got = LogPathOfView(*client, view, path); got != 0) return got;
  LogFile file;
  if (LONG got = file.Open(path); got != 0) return got;
  FCLogEntry found{};
  std::uint32_t index = 0;
  if (LONG got = FindLogEntry(file, client->views[view], record_number, found, index); got != 0) return got;
  // A deleted entry keeps its place in the file, with this flag cleared, until the log is
  // compacted. It is reported as not found and the caller's entry is left alone.
  if (!(found.flags & kFCLogValid)) return kFCLogNotFound;
  *entry = found;
  return 0;
}
