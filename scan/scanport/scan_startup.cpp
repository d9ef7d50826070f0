/*
 * Starts one page's transfer by building an upload session step by step and triggering it.
 * RunScanStartup clears away an earlier session, creates the new one and stores it in the client,
 * then hands it the scan parameters, the file to write and the optional row callback before the
 * trigger. Once the session is stored, a failing step leaves through Fail, which destroys it, so
 * the caller finds either a running transfer or no session. A trigger refused during calibration
 * is repeated behind a countdown dialog.
 */
#include "scan/scanport/scan_startup.h"

#include <cstdio>
#include <cstring>

#include "devgate/devgate_utils.h"
#include "scan/scanport/image_files.h"
#include "scan/scanport/scan_messages.h"
#include "scan/scanport/scanport_ids.h"
#include "scan/scanport/scanport_state.h"
#include "scan/scanport/shared_bits.h"
#include "uikit/alertbox/alertbox.h"

namespace scanport {
namespace {

constexpr WORD kScanTransfer = 13;
constexpr WORD kCounterScan = 17, kCounterTwainScan = 23;
constexpr WORD kPreviewTwain = 5, kPreviewScan = 6;
// End of data and new page, with devgate's progress window (mode 1) or hidden.
constexpr WORD kNoticesWithProgress = 0x1598, kNoticesHidden = 0x1508;
constexpr VdiError kActionNotPossibleNow = -780;
constexpr DWORD kActivityObject = 158;
constexpr DWORD kCalibrating = 0x80000;
constexpr int kCalibrationCountStart = 21;
constexpr int kCalibrationPassesPerTrigger = 3;
constexpr DWORD kCalibrationStepMs = 1000;
constexpr DWORD kStyleOk = 0, kStyleStatus = 11;
constexpr DWORD kCodeNoFileName = 0xC1022760, kCodeNoDirectory = 0xC0020000, kCodeCalibrating = 0x80020000;

ScanMessage Box(const ScanClient& client, UINT text, DWORD code, LONG line) {
  return ScanMessage{client.notifyWindow, TextId(text), TextId(kStrScanFailure), kStyleOk, code, client.deviceNumber,
                     line};
}

// A failed read counts as not calibrating. The wait loop then ends and the trigger's own error
// goes back to the caller.
bool Calibrating(const ScanClient& client) {
  DWORD value = 0;
  BYTE type = 0;
  DWORD length = 0;
  return vdiPMLGetObjectValue(client.deviceClient, kActivityObject, &value, sizeof value, &type, &length) >= 0 &&
         value == kCalibrating;
}

// Triggers, waiting while the scanner calibrates: the count is shown once a
// second and is not held at zero.
VdiError TriggerAfterCalibration(ScanClient& client) {
  VdiError r = vdiUpDnTrigger(client.uploadSession);
  HWND dialog{};
  int count = kCalibrationCountStart;
  while (r == kActionNotPossibleNow && Calibrating(client)) {
    // Three passes of one second separate two triggers. From 21, seven rounds bring the count to
    // 0; the eighth shows 0, drops to -1 and breaks after one pass. From then on the trigger is
    // repeated after each second.
    for (int pass = 0; pass < kCalibrationPassesPerTrigger; ++pass) {
      char please_wait[64] = "";
      LoadString(ResourceModule(), kStrPleaseWait, please_wait, sizeof please_wait);
      char text[96];
      std::snprintf(text, sizeof text, "%s\n\n%d", please_wait, count);
      if (!dialog) {
        ScanMessage m{client.notifyWindow, text, TextId(kStrCalibrating), kStyleStatus, kCodeCalibrating,
                      client.deviceNumber, __LINE__};
        m.bitmap = kBmpWait;
        m.mask = kBmpWaitMask;
        dialog = ShowScanStatus(m);
      } else {
        VorneStatusDialogSetMessage(dialog, text);
      }
      PumpMessagesFor(kCalibrationStepMs);
      if (--count < 0) break;
    }
    r = vdiUpDnTrigger(client.uploadSession);
  }
  // Reached on success and on failure alike, so the dialog never outlasts the wait. It is null
  // when the first trigger was not refused for calibration.
  if (dialog) VorneStatusDialogDestroy(dialog);
  return r;
}

// For use once client.uploadSession is set. The processed image goes with the session, so its
// pointer is cleared too; the fixed result lets callers return this call directly.
LONG Fail(ScanClient& client) {
  vdiUpDnDestroy(client.uploadSession);
  client.uploadSession = HWND();
  client.processedImage = nullptr;
  return kScnNotStarted;
}

// Step 4: the format, the directory and a free file name.
bool PickImageFile(ScanClient& client, const ImageFormat& format) {
  char directory[kImagePathSize];
  if (!ReadImageDirectory(directory)) {
    ShowScanBox(Box(client, kStrCannotStart, kCodeNoFileName, __LINE__));
    return false;
  }
  if (!CheckDirectory(directory, TRUE)) {
    char base[128] = "";
    LoadString(ResourceModule(), kStrNoImageDirectory, base, sizeof base);
    // Room for both strings in full: the two array sizes already count a terminator each, which
    // leaves space for the line break.
    char text[kImagePathSize + sizeof base + 2];
    std::snprintf(text, sizeof text, "%s\n%s", base, directory);
    // Text id 0 only fills the slot. The message names the directory, so the composed text
    // replaces it before the box is shown.
    ScanMessage m = Box(client, 0, kCodeNoDirectory, __LINE__);
    m.text = text;
    ShowScanBox(m);
    return false;
  }
  DWORD number = 0;
  if (!PickFreeImageName(directory, format.extension, client.imageFileName, &number)) {
    ShowScanBox(Box(client, kStrCannotStart, kCodeNoFileName, __LINE__));
    return false;
  }
  // A first number of 0 means that no page has been numbered yet. Pages numbered 7, 8 and 9 leave
  // first 7 and last 9; a single page does not touch lastImageNumber.
  if (client.firstImageNumber == 0)
    client.firstImageNumber = number;
  else
    client.lastImageNumber = number;
  return true;
}

}  // namespace

LONG RunScanStartup(ScanClient& client) {
  // A session left by a caller that did not destroy it would leak its
  // window, its crop mapping and its image.
  if (client.uploadSession) {
    vdiUpDnDestroy(client.uploadSession);
    client.uploadSession = HWND();
    client.processedImage = nullptr;
  }
  // Counted before the session exists, so an attempt that fails further down is counted as well.
  vdiDevUpdatePCCounter(static_cast<LONG>(client.deviceNumber), client.twainSession ? kCounterTwainScan : kCounterScan,
                        1);
  // The low three bits are clear in both notice masks, so the preview value fits in beside them: a
  // TWAIN session in mode 1 gives 0x1598 | 5 = 0x159D.
  WORD flags = static_cast<WORD>((client.twainSession ? kPreviewTwain : kPreviewScan) |
                                 (client.acquisitionMode == 1 ? kNoticesWithProgress : kNoticesHidden));
  HWND session{};
  if (vdiUpDnCreate(client.deviceClient, kScanTransfer, client.hiddenWindow, kScanMsgTransfer, flags, &session) < 0 ||
      !session)
    return kScnNotStarted;
  // Stored before the next step can fail, because Fail destroys the session it finds in the
  // client.
  client.uploadSession = session;
  UpDnScanParms parms = BuildScanParms(client);
  if (vdiUpDnSetScanParms(session, &parms) < 0) return Fail(client);
  ImageFormat format = ChooseImageFormat(client);
  if (!PickImageFile(client, format)) return Fail(client);
  UpDnUploadParms upload = BuildUploadParms(client.imageFileName, format);
  if (vdiUpDnCfgUpload(session, &upload) < 0) return Fail(client);
  // Set ahead of the trigger, so that the callback is in place before rows can arrive.
  if (client.rowCallback &&
      vdiUpDnSetPeekFunc(session, reinterpret_cast<LPVOID>(client.rowCallback), client.rowCallbackData, 0) < 0)
    return Fail(client);
  if (TriggerAfterCalibration(client) < 0) return Fail(client);
  // Set last, so no failure path above has a task bit to take back.
  SetTaskBit(client);
  return kScnOk;
}

}  // namespace scanport
