// ScnStartImageAcquire with its ready check and OCR text format, and the
// exports that end a transfer early.
#include <cstdio>
#include <cstring>

#include "devgate/devgate.h"
#include "scan/scanport/image_files.h"
#include "scan/scanport/scan_messages.h"
#include "scan/scanport/scan_startup.h"
#include "scan/scanport/scanport.h"
#include "scan/scanport/scanport_ids.h"
#include "scan/scanport/shared_bits.h"

namespace scanport {
namespace {

constexpr int kCancelAnswer = 2;
constexpr LONG kFeederEmpty = 1;
constexpr DWORD kStyleOk = 0, kStyleOkCancel = 1, kStyleRetryCancel = 5;
constexpr DWORD kCodeNotReady = 0xA0020000, kCodeOcrFailed = 0xC1022766, kCodeStartFailed = 0xB1022760;
constexpr char kNoFormat[] = "NONE";
constexpr char kDefaultOcrFormat[] = "28";
constexpr char kOcrProgramIni[] = "oplimit.ini";

ScanMessage NotReadyBox(const ScanClient& c, UINT text, UINT caption, DWORD style, LONG line) {
  return ScanMessage{c.notifyWindow, TextId(text), TextId(caption), style, kCodeNotReady, c.deviceNumber, line};
}

// Asks devgate until the device may scan, with the user's help; false when
// the user gave up (a device that becomes ready after that still stops).
bool WaitUntilReady(ScanClient& c) {
  bool cancelled = false;
  for (;;) {
    int feeder = 0, disconnected = 0, blocked = 0;
    bool ready = vdiUIMOkayToScan(c.deviceClient, &feeder, &disconnected, &blocked) != 0;
    if (cancelled) return false;
    if (ready) return true;
    if (blocked) {
      // The status window tells the user; the check after it is the last.
      vdiStatDisplayStatus(c.deviceClient);
      cancelled = true;
      continue;
    }
    ScanMessage box = disconnected ? NotReadyBox(c, kStrDisconnected, kStrScanFailure, kStyleRetryCancel, __LINE__)
                      : feeder == kFeederEmpty
                          ? NotReadyBox(c, kStrInsertDocument, kStrScannerNotLoaded, kStyleOkCancel, __LINE__)
                          : NotReadyBox(c, kStrDeviceBusy, kStrScanFailure, kStyleRetryCancel, __LINE__);
    if (ShowScanBox(box) == kCancelAnswer) cancelled = true;
  }
}

// The OCR output format: the product INI's, else the OCR program's own,
// else "28"; written back to the product INI.
bool ReadOcrTextFormat(ScanClient& c) {
  char ini[MAX_PATH] = "";
  if (!vdiGetProdIniFileName(c.deviceClient, ini, sizeof ini)) return false;
  auto size = static_cast<DWORD>(sizeof c.ocrTextFormat);
  GetPrivateProfileString("OCR", "Text Format", kNoFormat, c.ocrTextFormat, size, ini);
  c.ocrTextFormat[size - 1] = '\0';
  if (std::strcmp(c.ocrTextFormat, kNoFormat) == 0) {
    char windows[MAX_PATH] = "", program_ini[MAX_PATH + 16];
    GetWindowsDirectory(windows, sizeof windows);
    std::snprintf(program_ini, sizeof program_ini, "%s\\%s", windows, kOcrProgramIni);
    GetPrivateProfileString("Save As", "Text Format", kNoFormat, c.ocrTextFormat, size, program_ini);
    c.ocrTextFormat[size - 1] = '\0';
    if (std::strcmp(c.ocrTextFormat, kNoFormat) == 0)
      std::snprintf(c.ocrTextFormat, sizeof c.ocrTextFormat, "%s", kDefaultOcrFormat);
  }
  WritePrivateProfileString("OCR", "Text Format", c.ocrTextFormat, ini);
  return true;
}

}  // namespace
}  // namespace scanport

using namespace scanport;

extern "C" LONG ScnStartImageAcquire(ScanClientHandle handle, HWND notify_window, WORD options, UINT notify_message,
                                     DWORD mode, ScanRowCallback row_callback, DWORD_PTR row_data) {
  LockedClient client(handle);
  if (!client) return kScnBadHandle;
  ScanClient& c = *client;
  SetUiBit(c);
  c.rowCallback = row_callback;
  c.notifyMessage = notify_message;
  c.notifyOptions = options;
  c.firstImageNumber = c.lastImageNumber = 0;
  c.acquisitionMode = mode;
  c.rowCallbackData = row_data;
  c.errorReported = 0;
  c.notifyWindow = notify_window;
  if (!WaitUntilReady(c)) {
    ClearUiBit(c);
    return kScnNotStarted;
  }
  if (c.parameters.ocr && !ReadOcrTextFormat(c)) {
    ShowScanBox(ScanMessage{c.notifyWindow, TextId(kStrOcrFailed), TextId(kStrFailToOcr), kStyleOk, kCodeOcrFailed,
                            c.deviceNumber, __LINE__});
    ClearUiBit(c);
    return kScnNotStarted;
  }
  LONG status = RunScanStartup(c);
  if (status == kScnNotStarted && !c.errorReported) {
    ShowScanBox(ScanMessage{c.notifyWindow, TextId(kStrCannotStart), TextId(kStrScanFailure), kStyleOk,
                            kCodeStartFailed, c.deviceNumber, __LINE__});
    c.errorReported = 1;
  }
  ClearUiBit(c);
  return status;
}

extern "C" LONG ScnAbortImageAcquire(ScanClientHandle handle) {
  LockedClient client(handle);
  if (!client) return kScnBadHandle;
  if (!client->uploadSession) return kScnNoSession;
  if (vdiUpDnAbort(client->uploadSession) < 0 || vdiUpDnDestroy(client->uploadSession) < 0) return kScnNotFound;
  client->uploadSession = HWND();
  client->processedImage = nullptr;
  if (client->imageFileName[0] && GetFileAttributes(client->imageFileName) != INVALID_FILE_ATTRIBUTES)
    DeleteImageFiles(*client);
  return kScnOk;
}

extern "C" void ScnDestroyScanSession(ScanClientHandle handle) {
  LockedClient client(handle);
  if (!client || !client->uploadSession) return;
  vdiUpDnDestroy(client->uploadSession);
  client->uploadSession = HWND();
  client->processedImage = nullptr;
}
