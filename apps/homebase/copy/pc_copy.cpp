// The copy's request: the settings dialog, the wait for the device and the
// start of the upload.
#include "apps/homebase/copy/pc_copy.h"

#include <string>

#include "apps/homebase/copy/copy_ids.h"
#include "apps/homebase/copy/copy_tip_setting.h"
#include "apps/homebase/requests/reply.h"

namespace homebase {

PcCopy::PcCopy(const CopyContext& context) : context_(context), calls_(LibraryCopyCalls()) {}

StartBoxContext PcCopy::Boxes() const { return StartBoxContext{requester_, context_.device_id, context_.resources}; }

void PcCopy::Reply(WPARAM outcome) {
  if (answered_) return;
  answered_ = true;
  PostStartReply(requester_, reply_message_, outcome);
}

void PcCopy::End(WPARAM outcome) {
  Reply(outcome);
  busy_ = false;
}

void PcCopy::OnRequest(HWND requester, UINT reply_message) {
  if (busy_) {
    ShowStartBox(StartBoxContext{requester, context_.device_id, context_.resources}, kBoxCopyRunning,
                 kBoxClassError, kBoxKindCopyFax, kStrCopyRunning, kStrCannotCopy, kButtonsOk);
    PostStartReply(requester, reply_message, kRequestRefused);
    return;
  }
  // A device that takes no PC copy now says so in object 99; one whose
  // object cannot be read lets the copy go on.
  BYTE value[4] = {};
  BYTE type = 0;
  DWORD length = 0;
  if (vdiPMLGetObjectValue(context_.client, kCopyBlockObject, value, sizeof value, &type, &length) >= 0 &&
      (value[0] & kNoPcCopyBit)) {
    PostStartReply(requester, reply_message, kRequestRefused);
    vdiStatDisplayStatus(context_.client);
    return;
  }
  tip_setting_ = ReadCopyTipSetting(context_.client);
  busy_ = true;
  const unsigned run = ++run_;
  requester_ = requester;
  reply_message_ = reply_message;
  answered_ = false;
  if (!ChooseSettings(run) || !WaitUntilReady(run)) return;
  WriteCopyTipSetting(context_.client, tip_setting_);
  vdiUIMSetCopyPommetTaskObject(context_.client, TRUE);
  vdiUIMSetCopyPommetUIObject(context_.client, FALSE);
  StartUpload();
}

// The dialog, its answer checked: false when the copy ended.
bool PcCopy::ChooseSettings(unsigned run) {
  CopySettings record{};
  record.copies = static_cast<LONG>(vdiDevGetInfo(context_.client, kInfoDefaultCopies));
  record.collate = static_cast<LONG>(vdiDevGetInfo(context_.client, kInfoDefaultCollate));
  const LONG chosen = calls_.display_copy_ui(requester_, &record, context_.device_id);
  if (!StillRunning(run)) {
    // Ended meanwhile (the device went away): a confirmed dialog leaves
    // its "ActiveUI" bit to its caller.
    if (chosen != kCopyDialogCancelled) vdiUIMSetCopyPommetUIObject(context_.client, FALSE);
    return false;
  }
  if (chosen == kCopyDialogCancelled) {
    End(kRequestRefused);
    return false;
  }
  // A dialog that could not be made filled nothing but copies and collate:
  // no copy is run on such a record.
  if (chosen < 0) {
    OutputDebugString("homebase: the copy dialog could not be shown; the copy is refused\n");
    vdiUIMSetCopyPommetUIObject(context_.client, FALSE);
    End(kRequestRefused);
    return false;
  }
  const char* why = "";
  if (!ToTransferSettings(record, &settings_, &why)) {
    OutputDebugString(("homebase: copy refused, its " + std::string(why) + " lies outside its table\n").c_str());
    vdiUIMSetCopyPommetUIObject(context_.client, FALSE);
    End(kRequestRefused);
    return false;
  }
  return true;
}

// Asks until the device may copy or the person gives up: false when the
// copy ended. Any answer but OK and Retry gives up, so a box that cannot be
// shown never asks again for ever.
bool PcCopy::WaitUntilReady(unsigned run) {
  bool cancelled = false;
  for (;;) {
    int feeder = 0, disconnected = 0, device_error = 0;
    if (vdiUIMOkayToCopy(context_.client, &feeder, &disconnected, &device_error)) break;
    int answer = IDCANCEL;
    if (device_error) {
      vdiStatDisplayStatus(context_.client);
    } else if (disconnected) {
      answer = ShowStartBox(Boxes(), kBoxDisconnected, kBoxClassError, kBoxKindCopyFax, kStrDisconnected,
                            kStrCannotCopy, kButtonsRetryCancel);
    } else if (feeder == 1) {
      answer = ShowStartBox(Boxes(), kBoxFeederEmpty, kBoxClassWarning, kBoxKindCopyFax, kStrLoadDocument,
                            kStrNotLoaded, kButtonsOkCancel);
    } else {
      answer = ShowStartBox(Boxes(), kBoxDeviceBusy, kBoxClassError, kBoxKindCopyFax, kStrDeviceBusy,
                            kStrCannotCopy, kButtonsRetryCancel);
    }
    if (!StillRunning(run)) {
      vdiUIMSetCopyPommetUIObject(context_.client, FALSE);
      return false;
    }
    if (answer != IDOK && answer != IDRETRY) {
      cancelled = true;
      break;
    }
  }
  vdiUIMSetCopyPommetUIObject(context_.client, FALSE);
  if (cancelled) {
    End(kRequestRefused);
    return false;
  }
  return true;
}

void PcCopy::StartUpload() {
  const CopyTransferSettings& s = settings_;
  upload_ = HWND();
  VdiError result = calls_.upload_copy(context_.client, context_.window, kUploadDone, kTransferEndEvents, s.copies,
                                       s.content, s.contrast, s.scale, s.collate, s.quality, s.media, 0, &upload_);
  if (result >= 0) return;  // 2030 comes at the upload's end
  DestroyTransfer(&upload_);
  FailTransfer(result, true);
}

}  // namespace homebase
