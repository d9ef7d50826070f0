#include "scan/scanport/end_of_data.h"

#include "devgate/devgate_utils.h"
#include "scan/scanport/image_files.h"
#include "scan/scanport/scan_messages.h"
#include "scan/scanport/scan_startup.h"
#include "scan/scanport/scan_window.h"
#include "scan/scanport/scanport.h"
#include "scan/scanport/scanport_ids.h"
#include "scan/scanport/shared_bits.h"
#include "uikit/alertbox/alertbox.h"

namespace scanport {
namespace {

constexpr VdiError kUserAbort = -1911, kStopKey = -1832, kSoftwareAbort = -1831;
constexpr VdiError kWriteFailed = -267, kThumbnailStop = -1935;
constexpr DWORD kProcessingWaitMs = 2000;
constexpr DWORD kStyleOk = 0, kStyleOkCancel = 1, kStyleStatus = 11, kStyleTwoButtons = 13;
constexpr DWORD kCodeNoDiskSpace = 0xA1022762, kCodeCannotComplete = 0xB1022760;
constexpr DWORD kCodeProcessing = 0x80020000, kCodeCannotCrop = 0xA1022780;
constexpr int kCancelAnswer = 2;
constexpr LONG kFeederPaperReady = 2, kFeederPaperReadyBusy = 3;
constexpr WORD kErrorDetailsSize16 = static_cast<WORD>(kErrorDetailsSize);

bool Ocr(const ScanClient& c) { return c.parameters.ocr != 0; }
bool WantsEnd(const ScanClient& c) {
  return c.notifyWindow && (c.notifyOptions & kScanNotifyAcquired) && !c.errorDialog;
}

// Code 128 is posted once.
void PostCancelled(const ScanClient& c, VdiError status) {
  if (c.notifyWindow && (c.notifyOptions & kScanNotifyCancelled))
    PostMessage(c.notifyWindow, c.notifyMessage, kScanCancelled, static_cast<LPARAM>(status));
}

void EndStep(ScanClient& c) {
  if (!WantsEnd(c)) return;
  if (Ocr(c)) ClearTaskBit(c);
  PostNotice(c, kScanAcquired, kScanAcquireFailed);
}

void ReportFailure(ScanClient& c, VdiError status) {
  if (c.errorReported) return;
  c.errorReported = 1;
  if (status == kWriteFailed) {
    ShowScanBox(ScanMessage{c.notifyWindow, TextId(kStrNoDiskSpace), TextId(kStrScanFailure), kStyleOk,
                            kCodeNoDiskSpace, c.deviceNumber, __LINE__});
    return;
  }
  ScanMessage m{c.notifyWindow, TextId(kStrCannotComplete), TextId(kStrScanFailure), kStyleTwoButtons,
                kCodeCannotComplete, c.deviceNumber, __LINE__};
  m.button_kind = ButtonText::kOkThenSecond;
  m.button_text = TextId(kStrDetails);
  m.notify_window = c.hiddenWindow;
  m.notify_message = kScanMsgErrorDialog;
  HWND dialog = ShowScanStatus(m);
  if (!dialog) return;
  c.errorDialog = dialog;
  vdiGetErrorString(status, c.errorDetails, kErrorDetailsSize16);
}

// Crops and straightens the page behind the wait dialog; devgate's result.
VdiError PostProcess(ScanClient& c) {
  bool crop = c.parameters.cropMode != 2;
  HWND wait{};
  HCURSOR previous{};
  if (crop) {
    previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    ScanMessage m{HWND(), TextId(kStrProcessing), TextId(kStrOneBlank), kStyleStatus, kCodeProcessing,
                  c.deviceNumber, __LINE__};
    m.bitmap = kBmpWait;
    m.mask = kBmpWaitMask;
    wait = ShowScanStatus(m);
    PumpMessagesFor(kProcessingWaitMs);
  }
  BYTE* image = nullptr;
  VdiError r = vdiUpDnPostProcess(c.uploadSession, nullptr, 0, &image, FALSE);
  c.processedImage = r < 0 ? nullptr : image;
  if (crop) {
    SetCursor(previous);
    if (wait) VorneStatusDialogDestroy(wait);
  }
  return r;
}

LPARAM ImageValue(const ScanClient& c) { return reinterpret_cast<LPARAM>(c.processedImage); }

void NextFeederPage(ScanClient& c) {
  LONG feeder = ReadFeederState(c);
  if (feeder != kFeederPaperReady && feeder != kFeederPaperReadyBusy) {
    ClearTaskBit(c);
    PostNotice(c, kScanAcquired, ImageValue(c));
    return;
  }
  vdiUpDnDestroy(c.uploadSession);
  c.uploadSession = HWND();
  c.processedImage = nullptr;
  if (RunScanStartup(c) == kScnNotStarted) {
    ClearTaskBit(c);
    PostNotice(c, kScanAcquired, kScanAcquireFailed);
  }
}

}  // namespace

void EndOfData(ScanClient& c, VdiError status) {
  if (!Ocr(c)) ClearTaskBit(c);
  if (status == kUserAbort || status == kStopKey || status == kSoftwareAbort) {
    if (Ocr(c)) ClearTaskBit(c);
    DeleteImageFiles(c);
    PostCancelled(c, status);
    return;
  }
  if (status < 0 && status != kThumbnailStop) {
    if (Ocr(c)) ClearTaskBit(c);
    ReportFailure(c, status);
    DeleteImageFiles(c);
    EndStep(c);
    return;
  }
  if (PostProcess(c) < 0) {
    EndStep(c);
    return;
  }
  if (!c.processedImage && c.parameters.cropMode != 2) {
    int answer = ShowScanBox(ScanMessage{c.notifyWindow, TextId(kStrCannotCrop), nullptr, kStyleOkCancel,
                                         kCodeCannotCrop, c.deviceNumber, __LINE__});
    if (answer == kCancelAnswer) {
      DeleteImageFiles(c);
      PostCancelled(c, status);
      return;
    }
  }
  if (!WantsEnd(c)) return;
  if (c.processedImage && !Ocr(c)) DeleteImageFiles(c);
  if (!Ocr(c) || status == kThumbnailStop) {
    if (Ocr(c)) ClearTaskBit(c);
    PostNotice(c, kScanAcquired, ImageValue(c));
    return;
  }
  NextFeederPage(c);
}

}  // namespace scanport
