// Command 3: the PC-assisted copy the device asked for, an upload of the
// copy's pages and then their download back to the device, with the
// device's request marked as taken (object 157 at 3).
#include "apps/devwatch/command_runner.h"

namespace devwatch {
namespace {

constexpr DWORD kCopyRequestObject = 157;
constexpr DWORD kCopyRequestTaken = 3;
// The copy's event sets: the end and the abort (0x500), or, when the
// record's flag asks for the copy's thumbnail, those and the bits 0x95.
constexpr WORD kCopyEndEvents = 1280;
constexpr WORD kCopyThumbnailEvents = 1429;

}  // namespace

VdiError CommandRunner::DeviceCopy(const CommandRequest& request) {
  if (copy_running()) return kVdiScanBusy;
  VdiClient client = own_client_.Get();
  if (!client) return kVdiBadClient;
  vdiPMLRegister(client, window_, 0);
  DWORD taken = kCopyRequestTaken;
  vdiPMLSetObjectValue(client, kCopyRequestObject, &taken, kPmlValueEnumeration, sizeof taken, nullptr, 0, nullptr);
  DeviceCopyRequest settings = ReadDeviceCopyRequest(request.record);
  WORD events = settings.flag ? kCopyThumbnailEvents : kCopyEndEvents;
  copy_task_.Register(DeviceId());
  HWND session = nullptr;
  VdiError result = calls_.upload_copy(client, window_, kMsgCopyUploadEvent, events, settings, &session);
  if (result >= 0) {
    copy_task_.Set(kTaskDeviceCopy, kOwnerDeviceCopy);
    copy_ = CopyRun{session, events, settings};
  } else {
    copy_task_.Unregister();
  }
  vdiPMLUnRegister(client);
  return result;
}

void CommandRunner::OnCopyEvent(UINT message, WPARAM event, LPARAM status) {
  if (!copy_running()) return;
  // An aborted half ends the copy as its end with a failure does.
  if (event != kEventEnd && event != kEventAbort) return;
  bool failed = event == kEventAbort || static_cast<LONG>(status) < 0;
  if (message == kMsgCopyUploadEvent) {
    calls_.destroy(copy_.session);
    copy_.session = nullptr;
    HWND download = nullptr;
    if (!failed && calls_.download_copy(own_client_.current(), window_, kMsgCopyDownloadEvent, copy_.events,
                                        copy_.settings, &download) >= 0 && download) {
      copy_.session = download;
      return;
    }
    // A download that cannot start ends the copy too, so its mark is cleared.
  } else if (message != kMsgCopyDownloadEvent) {
    return;
  }
  EndCopy();
}

void CommandRunner::EndCopy() {
  if (copy_.session) calls_.destroy(copy_.session);
  copy_ = CopyRun{};
  copy_task_.Clear(kTaskDeviceCopy, kOwnerDeviceCopy);
  copy_task_.Unregister();
  if (!scan_running()) own_client_.Release();
}

}  // namespace devwatch
