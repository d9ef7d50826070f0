// A received fax uploaded again from the device's memory (fclog.h): the
// device is told the job (objects 71 and 70), a Fax Memory transfer brings
// its pages into a new receive directory, and the receive log's entry is
// pointed at that directory when the transfer ends well.
#include <cstring>
#include <string>

#include "devgate/devgate.h"
#include "fax/control/faxflow/logs/log_client.h"
#include "fax/control/faxflow/logs/log_file.h"
#include "fax/control/faxflow/logs/log_images.h"
#include "fax/control/faxflow/logs/log_lock.h"
#include "fax/control/faxflow/logs/log_walk.h"
#include "fax/control/faxflow/machines/machine_objects.h"
#include "fax/control/faxflow/schedule/job_directory.h"

using namespace faxflow;

namespace {

constexpr DWORD kObjMemoryMode = 70, kObjMemoryJob = 71;
constexpr DWORD kMemoryOfJob = 2;
constexpr WORD kFaxMemoryKind = 14;
constexpr DWORD kFaxMemoryFlags = 0xB795;
constexpr DWORD kImageOfPages = 1;
constexpr LONG kEndedClean = 0, kStoppedOnRows = -1935, kStopKey = -1905;

// The receive log's entry of that record number, and its index.
LONG FindReceived(LONG record_number, LogFile& log, FCLogEntry& entry, std::uint32_t& index) {
  std::string path;
  if (LONG got = LogPathOfView(kFCLogViewReceived, path); got != 0) return got;
  if (LONG got = log.Open(path); got != 0) return got;
  LogView scratch;  // leaves the caller's walk of the view alone
  scratch.first = -1;
  if (LONG got = FindLogEntry(log, scratch, record_number, entry, index); got != 0) return got;
  return entry.flags & kFCLogValid ? 0 : kFCLogNotFound;
}

// The new directory and its pages go: the log names none of them.
void ForgetDirectory(DeviceUpload& upload) {
  if (upload.directory[0]) DeleteJobDirectory(upload.directory);
  std::memset(upload.directory, 0, sizeof upload.directory);
}

LONG Begin(DeviceUpload& upload, const FCLogEntry& entry, HWND window, UINT message) {
  if (!upload.client) upload.client = vdiRegisterClient(kFaxLogClientName, kFaxLogClientMode);
  if (!upload.client) return kFCLogDeviceFailed;
  // Object calls go through a registration; its reports are not wanted.
  if (!upload.registered) upload.registered = vdiPMLRegister(upload.client, nullptr, 0) != 0;
  if (!upload.registered) return kFCLogDeviceFailed;
  if (!WriteObject(upload.client, kObjMemoryJob, entry.job_number, kPmlInteger, 4) ||
      !WriteObject(upload.client, kObjMemoryMode, kMemoryOfJob, kPmlEnum, 4))
    return kFCLogDeviceFailed;
  char path[kLongestJobPath + 1] = {};
  if (MakeReceiveDirectory(path, sizeof path) < 0) return kFCLogDeviceFailed;
  const char* name = std::strrchr(path, '\\');
  name = name ? name + 1 : path;
  if (std::strlen(name) >= sizeof upload.directory) return kFCLogDeviceFailed;
  std::strcpy(upload.directory, name);
  HWND transfer{};
  if (vdiUpDnCreate(upload.client, kFaxMemoryKind, window, message, kFaxMemoryFlags, &transfer) < 0 || !transfer) {
    if (transfer) vdiUpDnDestroy(transfer);
    return kFCLogDeviceFailed;
  }
  upload.transfer = transfer;
  UpDnUploadParms parms{};
  std::strncpy(parms.path, path, sizeof parms.path - 1);
  if (vdiUpDnCfgUpload(transfer, &parms) < 0 || vdiUpDnTrigger(transfer) < 0) return kFCLogDeviceFailed;
  return 0;
}

// The entry names the directory the pages came into: -19, or the log's error.
LONG Record(DeviceUpload& upload) {
  FaxLogLock lock;  // the entry is rewritten as any other log work: under the lock
  if (!lock.held()) return kFCLogFileFailed;
  LogFile log;
  FCLogEntry entry{};
  std::uint32_t index = 0;
  if (LONG got = FindReceived(upload.record_number, log, entry, index); got != 0) return got;
  entry.image_count = 1;
  entry.image_type = kImageOfPages;
  entry.image_reserved = 0;
  std::memset(entry.image_name, 0, sizeof entry.image_name);
  std::memcpy(entry.image_name, upload.directory, std::strlen(upload.directory));
  if (LONG got = log.Rewrite(index, entry); got != 0) return got;
  RaiseFaxLogChanged(ChangedBitOfView(kFCLogViewReceived));
  return kFCLogUploadDone;
}

}  // namespace

namespace faxflow {

void EndDeviceUpload(DeviceUpload& upload) {
  if (upload.transfer) {
    HWND transfer = upload.transfer;
    upload.transfer = {};
    vdiUpDnDestroy(transfer);
  }
  if (upload.registered) vdiPMLUnRegister(upload.client);
  upload.registered = false;
  upload.record_number = 0;
}

void DropDeviceClient(DeviceUpload& upload) {
  bool under_way = static_cast<bool>(upload.transfer);
  EndDeviceUpload(upload);
  if (under_way) ForgetDirectory(upload);
  if (upload.client) vdiUnregisterClient(upload.client);
  upload.client = 0;
}

}  // namespace faxflow

extern "C" LONG FCLogDevFaxStartUpload(FCLogClient* client, WORD view, HWND window, UINT message,
                                       LONG record_number) {
  if (!client) return kFCLogNoClient;
  FaxLogLock lock;
  if (!lock.held()) return kFCLogFileFailed;
  DeviceUpload& upload = client->upload;
  if (upload.transfer) return kFCLogUploading;
  if (view != kFCLogViewReceived || !window) return kFCLogBadArgument;
  LogFile log;
  FCLogEntry entry{};
  std::uint32_t index = 0;
  if (LONG got = FindReceived(record_number, log, entry, index); got != 0) return got;
  upload.record_number = record_number;
  if (LONG got = Begin(upload, entry, window, message); got != 0) {
    EndDeviceUpload(upload);
    ForgetDirectory(upload);
    return got;
  }
  return 0;
}

extern "C" LONG FCLogDevFaxVDIMsg(FCLogClient* client, DWORD kind, LONG value) {
  if (!client) return kFCLogNoClient;
  DeviceUpload& upload = client->upload;
  if (!upload.transfer) return 0;  // a notification left over from an ended upload
  LONG result = 0;
  if (kind == UDN_DISCONNECTED) {
    result = kFCLogUploadNoStatus;
  } else if (kind == UDN_END_OF_DATA) {
    if (value == kEndedClean || value == kStoppedOnRows) result = Record(upload);
    else result = value == kStopKey ? kFCLogUploadStopped : kFCLogDeviceFailed;
  } else {
    return 0;
  }
  EndDeviceUpload(upload);
  if (result != kFCLogUploadDone) ForgetDirectory(upload);
  return result;
}

extern "C" LONG FCLogDevFaxCancelUpload(FCLogClient* client) {
  if (!client) return kFCLogNoClient;
  FaxLogLock lock;
  if (!client->upload.transfer) return kFCLogBadArgument;
  EndDeviceUpload(client->upload);
  ForgetDirectory(client->upload);
  return 0;
}
