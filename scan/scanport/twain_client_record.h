// The TWAIN session record (one per application that has the source open),
// a block of the shared area "QXLMSAPI" listed as "twainclient" in the first
// client list, and the lock that reaches it from a session handle. The
// record is reached only from the application's own process: its windows,
// scan client and page image are that process's.
#pragma once

#include <cstddef>

#include "platform/twain/twain.h"
#include "platform/windows.h"
#include "scan/scanport/scanport.h"

namespace scanport {

using TwainSessionHandle = DWORD;  // the block; 0 is never a session

inline constexpr std::size_t kResolutionListSize = 7;
inline constexpr std::size_t kPageFileSize = 260;

// The states of the standard the session passes through.
inline constexpr DWORD kStateOpen = 4;
inline constexpr DWORD kStateEnabled = 5;
inline constexpr DWORD kStateTransferReady = 6;
inline constexpr DWORD kStateTransferring = 7;

// The last strip of a memory transfer: the fields of TW_IMAGEMEMXFER from
// Compression through Memory.Length (the memory pointer is not kept).
struct LastStrip {
  WORD compression;
  DWORD bytesPerRow, columns, rows, xOffset, yOffset, bytesWritten;
  DWORD memoryFlags, memoryLength;
};

// Native layout: window handles and the other handles are the platform's
// 32-bit ones, the page image pointer-wide; 16-bit fields are TWAIN's
// TW_UINT16/TW_INT16/TW_BOOL, a flag a 16-bit 0 or 1.
struct TwainClient {
  TW_IDENTITY appIdentity;
  TW_IDENTITY dsIdentity;               // as the manager passed it, with the Id it gave
  HWND parentWindow;                    // of the last MSG_ENABLEDS
  DWORD state;                          // kState...
  WORD conditionCode;                   // TWCC_, read and cleared by DAT_STATUS
  WORD reserved;
  SHORT transferCount;                  // CAP_XFERCOUNT
  WORD bitDepth;                        // follows the pixel type: 1, 8, 24
  WORD brightness;                      // 0 to 100, 50 neutral (brightness and contrast)
  WORD pixelFlavor, pixelFlavorIndex;
  WORD pixelType, pixelTypeIndex;
  WORD units, unitsIndex;
  WORD transferMechanism, transferMechanismIndex;
  TW_FIX32 resolution;                  // x and y, dots per inch
  TW_FIX32 resolutionList[kResolutionListSize];
  DWORD resolutionCount;
  WORD brightnessIndex;
  HWND hiddenWindow;                    // class "TwainAPIWnd"
  ScanClientHandle scanClient;          // "TwainSession"
  HWND dialogWindow;                    // the modeless dialog while it exists
  WORD userInterfaceShown;
  WORD announceOnStart;                 // the next start announces MSG_XFERREADY
  WORD scanFailed;
  WORD scanDone;
  WORD scanSucceeded;
  WORD acquisitionMode;                 // for ScnStartImageAcquire; CAP_INDICATORS
  WORD bPendingXfer;
  WORD AllowDisable;
  WORD ModalUI;
  WORD Allow5InPxfer;
  WORD lastStripSent;
  WORD InvertGrayscale;
  WORD InvertBilevel;
  SHORT physicalHeight;                 // 1/300 inch, -1 asks the device
  SHORT physicalWidth;
  LastStrip lastStrip;
  char pageFile[kPageFileSize];
  DWORD transferFile;                   // the page file open for a memory transfer, 0 none
  DWORD MinBufSize;
  DWORD Preferred;
  DWORD createSessionRegistration;      // shared object "CreateSession", 0 none
  BYTE* pageImage;                      // the page as a BMP file image, null none
  DWORD pixelTypeSet;                   // the application set ICAP_PIXELTYPE
  WORD noPage;
};
static_assert(sizeof(TwainClient) == 760, "the record's native layout");

// The initial values of a session at MSG_OPENDS (identities, windows and the
// scan client are the caller's to fill).
TwainClient NewTwainClient();

// The record of a session handle, locked for the object's life. A handle of
// 0, a freed block or a block of another size reads as no record.
class LockedSession {
 public:
  explicit LockedSession(TwainSessionHandle handle);
  ~LockedSession();
  LockedSession(const LockedSession&) = delete;
  LockedSession& operator=(const LockedSession&) = delete;

  explicit operator bool() const { return record_ != nullptr; }
  TwainClient* operator->() const { return record_; }
  TwainClient& operator*() const { return *record_; }
  TwainSessionHandle handle() const { return handle_; }

 private:
  TwainSessionHandle handle_;
  TwainClient* record_ = nullptr;
};

// The session of an application identity Id, 0 when it has none.
TwainSessionHandle FindTwainSession(TW_UINT32 application_id);

}  // namespace scanport
