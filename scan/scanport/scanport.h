// The scanning library's exports: a suite program registers as a scan
// client, sets its scan parameters, asks about the device and acquires
// images into files or memory; its notify window hears what happens.
//
// Every Scn entry point answers a 16-bit signed status in the low half of
// its result (sign-extended): kScnOk, or one of the codes below. Entry
// points that answer a value instead say so.
#pragma once

#include <cstdint>

#include "platform/twain/twain.h"
#include "platform/windows.h"

#ifdef SCANPORT_EXPORTS
#define SCANPORT_API LUMARO_EXPORT
#else
#define SCANPORT_API
#endif

// A block of the library's shared area "QXLMSAPI"; 0 is never a client.
using ScanClientHandle = DWORD;

inline constexpr LONG kScnOk = 0;
inline constexpr LONG kScnBadHandle = -1;
inline constexpr LONG kScnIniNotWritten = -6;
inline constexpr LONG kScnNoSession = -10;
inline constexpr LONG kScnBadBuffer = -12;
inline constexpr LONG kScnNoDialog = -14;
inline constexpr LONG kScnNotStarted = -17;
inline constexpr LONG kScnNotFound = -21;

// The port argument of ScnRegisterClient that connects nothing.
inline constexpr SHORT kScnNoPort = -1;

// The ten scan settings, 40 bytes of little-endian 32-bit fields: the same
// record the main program hands the viewer as WM_COPYDATA, so it holds no
// pointer and keeps its size.
struct ScanParameters {
  LONG xResolution;   // 75, 100, 150, 200, 300, 600, 1200 dpi
  LONG yResolution;   // kept, never sent to the device
  LONG bitsPerPixel;  // 1, 8 or 24
  LONG imageClass;    // 5 bi-level, 6 grey or colour
  LONG compression;
  LONG brightness;    // 0 to 100 in steps of 25
  LONG scale;         // percent
  LONG ocr;           // 1: the scan is for OCR
  LONG cropMode;      // 0 photo, 1 mixed document, 2 neither crop nor straighten
  LONG documentType;  // 0 custom, 1 text, 2 photo, 3 mixed
};
static_assert(sizeof(ScanParameters) == 40);

// The codes of the client's notify message (wParam), with their value (lParam).
inline constexpr WPARAM kScanDialogStarted = 1;   // 0
inline constexpr WPARAM kScanDialogCancelled = 2; // 0
inline constexpr WPARAM kScanAcquired = 8;        // the processed image, 0 none, 1 the acquisition failed
inline constexpr WPARAM kScanNewPage = 16;        // the page number
inline constexpr WPARAM kScanCancelled = 128;     // devgate's status
// The notify options: which of them the client wants.
inline constexpr WORD kScanNotifyAcquired = 0x08;
inline constexpr WORD kScanNotifyNewPage = 0x10;
inline constexpr WORD kScanNotifyCancelled = 0x80;
// The processed image of code 8 when the acquisition failed.
inline constexpr LPARAM kScanAcquireFailed = 1;

// The messages the client's hidden window takes.
inline constexpr UINT kScanMsgTransfer = 1034;      // devgate's notices: 0x400 end of data, 0x1000 new page
inline constexpr UINT kScanMsgDialogClosed = 1035;  // 1 start, 2 Cancel
inline constexpr UINT kScanMsgAbort = 1036;         // wParam 2
inline constexpr UINT kScanMsgErrorDialog = 1038;   // 2 or 11 closed, 12 Details
inline constexpr UINT kScanMsgOcrReply = 1039;      // lParam the launch result

// The row callback handed to devgate: (session, the row, the caller's data).
using ScanRowCallback = LONG (*)(HWND session, void* row, DWORD_PTR data);

extern "C" {

SCANPORT_API ScanClientHandle ScnRegisterClient(LPCSTR name, DWORD ignored1, DWORD ignored2, SHORT port);
SCANPORT_API LONG ScnUnregisterClient(ScanClientHandle client);
SCANPORT_API LONG ScnSetParameter(ScanClientHandle client, const ScanParameters* parameters);
SCANPORT_API LONG ScnGetParameter(ScanClientHandle client, ScanParameters* parameters);
SCANPORT_API LONG ScnGetEnhResInfo(ScanClientHandle client, WORD* factor);
// Values: the device number, the low half of the online value, the scan
// width and length, the largest resolution (300 for a bad handle).
SCANPORT_API LONG ScnGetDeviceID(ScanClientHandle client);
SCANPORT_API LONG ScnPresent(ScanClientHandle client);
SCANPORT_API LONG ScnGetDeviceOnline(ScanClientHandle client);
SCANPORT_API LONG ScnGetDevicePhysicalWidth(ScanClientHandle client);
SCANPORT_API LONG ScnGetDevicePhysicalLength(ScanClientHandle client);
SCANPORT_API LONG ScnGetDeviceMaxDPI(ScanClientHandle client);
SCANPORT_API LONG ScnGetDevIniFileName(ScanClientHandle client, LPSTR buffer, int size);
SCANPORT_API LONG ScnGetProdIniFileName(ScanClientHandle client, LPSTR buffer, int size);
// Copies at most size - 1 bytes of the path, never half a double-byte
// character, and always terminates.
SCANPORT_API LONG ScnGetImageFileName(ScanClientHandle client, LPSTR buffer, int size);
SCANPORT_API LONG ScnResetDevice(ScanClientHandle client);
SCANPORT_API LONG ScnGetStatus(ScanClientHandle client, DWORD ignored);
// 1 when the device reports a page in the scanner, else 0.
SCANPORT_API LONG PageLoadedInScanner(ScanClientHandle client);

SCANPORT_API LONG ScnStartImageAcquire(ScanClientHandle client, HWND notify_window, WORD options, UINT notify_message,
                                       DWORD mode, ScanRowCallback row_callback, DWORD_PTR row_data);
SCANPORT_API LONG ScnAbortImageAcquire(ScanClientHandle client);
SCANPORT_API void ScnDestroyScanSession(ScanClientHandle client);

// Exported as "_ScanWndProc@16", "_StatusProc@16", "_InitScanAPI@0", "_TermScanAPI@0".
SCANPORT_API LRESULT CALLBACK ScanWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
SCANPORT_API LRESULT CALLBACK StatusProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
SCANPORT_API BOOL InitScanAPI();
SCANPORT_API BOOL TermScanAPI();

// The scan dialog for a client: its window (also stored as the client's
// dialog), or null. `notify` hears code 1 or 2 with `message` when it closes.
SCANPORT_API HWND ScnDisplayUserInfc(ScanClientHandle client, HWND notify, HWND parent, UINT message);
// Destroys the client's scan dialog: kScnOk, kScnBadHandle, kScnNoDialog or kScnNotFound.
SCANPORT_API LONG ScnCloseUserInfc(ScanClientHandle client);
// 1 when the scan dialog or the error dialog took the message, else 0.
SCANPORT_API LONG ScnIsDialogMessage(ScanClientHandle client, MSG* message);
// 1 when an OCR engine can be used, else 0.
SCANPORT_API LONG ScnIsOcrAvail();
// Hands the client's scanned "tif" pages to the OCR engine of the system's
// language and opens the recognised text: kScnOk, kScnBadHandle, or
// kScnNotFound (-21) after the "Fail to OCR" box owned by `parent`.
SCANPORT_API LONG ScnDoOcr(ScanClientHandle client, HWND parent);
// The OCR settings of the product INI's [OCR] section, through a devgate
// client: the setters answer kScnOk or kScnIniNotWritten (-6).
SCANPORT_API LONG ScnSetOcrLang(DWORD device_client, LONG language);
// The language number as text in the buffer (at most size - 1 bytes, always
// terminated, nothing for a size of 0); 0 without a product INI, else
// non-zero (a language not yet chosen is chosen and written back: then the
// write's result).
SCANPORT_API LONG ScnGetOcrLang(DWORD device_client, LPSTR buffer, int size);
// Word-processor choice 0 "28", 2 "35", any other "27".
SCANPORT_API LONG ScnSetOcrWp(DWORD device_client, LONG choice);
// "28" 0, "27" 1, "35" 2, anything else (or no product INI) 3.
SCANPORT_API LONG ScnGetOcrWp(DWORD device_client);

SCANPORT_API BOOL IsKorean();
SCANPORT_API BOOL IsChinese();
SCANPORT_API BOOL IsCHT();
SCANPORT_API BOOL IsCHS();
SCANPORT_API LONG YieldProcess();
SCANPORT_API BOOL DeleteAtomAll(LPCSTR name);
SCANPORT_API BOOL IsWintoneInstalled();

// The TWAIN data source's entry, and its sessions' hidden window procedure
// (exported as "_TwainWndProc@16").
SCANPORT_API TW_UINT16 DS_Entry(TW_IDENTITY* origin, TW_UINT32 group, TW_UINT16 argument, TW_UINT16 message,
                                TW_MEMREF data);
SCANPORT_API LRESULT CALLBACK TwainWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

}  // extern "C"
