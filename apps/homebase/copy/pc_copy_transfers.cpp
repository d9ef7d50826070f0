// The copy's transfers: the upload's end starts the download, the
// download's end ends the copy, and an abort ends both.
#include <cstdint>

#include "apps/homebase/copy/copy_ids.h"
#include "apps/homebase/copy/pc_copy.h"
#include "apps/homebase/requests/reply.h"

namespace homebase {
namespace {

// A status whose low 16 bits are 0 is success.
bool Succeeded(LONG status) { return (status & 0xFFFF) == 0; }
bool StoppedEarly(LONG status) { return static_cast<std::int16_t>(status & 0xFFFF) == kStatusStoppedEarly; }

}  // namespace

void PcCopy::DestroyTransfer(HWND* transfer) {
  if (*transfer != nullptr) calls_.destroy(*transfer);
  *transfer = HWND();
}

// A transfer that failed to start or ended badly: the copy's task bit
// cleared, its box (201 with OK for a busy device at a start), reply 0.
void PcCopy::FailTransfer(LONG status, bool busy_box_for_device_busy) {
  vdiUIMSetCopyPommetTaskObject(context_.client, FALSE);
  if (busy_box_for_device_busy && status == kStatusDeviceBusy) {
    ShowStartBox(Boxes(), kBoxDeviceBusy, kBoxClassError, kBoxKindCopyFax, kStrDeviceBusy, kStrCannotCopy, kButtonsOk);
  } else {
    const bool temporary_file = static_cast<std::int16_t>(status & 0xFFFF) == kStatusTemporaryFile;
    ShowStatusErrorBox(Boxes(), kBoxTransferFailed, temporary_file ? kStrTemporaryFile : kStrCheckConnection,
                       kStrInternalError, status);
  }
  End(kRequestRefused);
}

void PcCopy::OnUploadDone(WPARAM events, LPARAM lparam) {
  if (!busy_ || events != kTransferEndEvents || upload_ == nullptr) return;
  const LONG status = static_cast<LONG>(lparam);
  DestroyTransfer(&upload_);
  if (!Succeeded(status) && !StoppedEarly(status)) {
    FailTransfer(status, false);
    return;
  }
  const CopyTransferSettings& s = settings_;
  download_ = HWND();
  VdiError result = calls_.download_copy(context_.client, context_.window, kDownloadDone, kTransferEndEvents,
                                         s.copies, s.content, s.contrast, s.scale, s.collate, s.quality, s.media,
                                         &download_);
  if (result < 0) {
    DestroyTransfer(&download_);
    FailTransfer(result, true);
    return;
  }
  // The requester hears 1 once its pages print. An upload stopped early
  // still prints what came up but is answered 0; either way the copy stays
  // busy until the download's end destroys it and clears the task bit.
  Reply(Succeeded(status) ? kRequestDone : kRequestRefused);
}

void PcCopy::OnDownloadDone(WPARAM events, LPARAM lparam) {
  if (!busy_ || events != kTransferEndEvents || download_ == nullptr) return;
  const LONG status = static_cast<LONG>(lparam);
  DestroyTransfer(&download_);
  vdiUIMSetCopyPommetTaskObject(context_.client, FALSE);
  if (!Succeeded(status) && !StoppedEarly(status))
    ShowStatusErrorBox(Boxes(), kBoxTransferFailed, kStrCheckConnection, kStrInternalError, status);
  End(kRequestRefused);  // answered at the upload's end already
}

void PcCopy::Abort() {
  if (!busy_) return;
  vdiUIMSetCopyPommetTaskObject(context_.client, FALSE);
  DestroyTransfer(&upload_);
  DestroyTransfer(&download_);
  End(kRequestRefused);
}

}  // namespace homebase
