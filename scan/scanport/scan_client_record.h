// The scan client record, kept in a block of the shared area "QXLMSAPI" but
// reached only from the process that registered it (its hidden window, row
// callback and processed image are that process's), and the lock that
// reaches it from a client handle.
#pragma once

#include <cstddef>

#include "platform/windows.h"
#include "scan/scanport/scanport.h"

namespace scanport {

inline constexpr std::size_t kImagePathSize = 260;
inline constexpr std::size_t kOcrFormatSize = 260;
inline constexpr std::size_t kErrorDetailsSize = 256;

// Native layout: window handles are the platform's 32-bit ones; the row
// callback, its data and the processed image are pointer-wide; every other
// field has its designed width.
struct ScanClient {
  DWORD deviceClient;                   // devgate's client
  HWND uploadSession;                   // running or last transfer, null none
  char imageFileName[kImagePathSize];   // full path of the acquisition's image file
  DWORD twainSession;                   // registered as "TwainSession"
  HWND hiddenWindow;                    // class "ScanAPIWnd"
  ScanParameters parameters;
  WORD dialogDocumentType;              // last chosen in the scan dialog
  DWORD has600Dpi;                      // device information item 11 is 600
  HWND scanDialog;
  HWND notifyWindow;
  UINT notifyMessage;
  WORD notifyOptions;                   // kScanNotify... bits
  DWORD dialogCancelled;
  ScanRowCallback rowCallback;
  DWORD acquisitionMode;                // 1 shows devgate's progress window
  DWORD_PTR rowCallbackData;
  char ocrTextFormat[kOcrFormatSize];
  DWORD firstImageNumber;               // of a multi-page acquisition, 0 none
  DWORD lastImageNumber;                // 0: a single file
  DWORD deviceNumber;                   // device information item 10
  DWORD activeUiRegistration;           // shared object "ActiveUI", 0 none
  DWORD activeTaskRegistration;         // shared object "ActiveTask", 0 none
  DWORD errorReported;                  // an error of this acquisition was shown
  HWND errorDialog;
  DWORD ocrLaunchDone;
  LONG ocrLaunchResult;
  char errorDetails[kErrorDetailsSize];
  BYTE* processedImage;                 // devgate's, the session's until it is destroyed
};
static_assert(sizeof(ScanClient) == 928, "the record's native layout");

// The record of a client handle, locked for the object's life. A handle of
// 0, a freed block, another area's block or any block of another size reads
// as no record.
class LockedClient {
 public:
  explicit LockedClient(ScanClientHandle handle);
  ~LockedClient();
  LockedClient(const LockedClient&) = delete;
  LockedClient& operator=(const LockedClient&) = delete;

  explicit operator bool() const { return record_ != nullptr; }
  ScanClient* operator->() const { return record_; }
  ScanClient& operator*() const { return *record_; }
  ScanClientHandle handle() const { return handle_; }

 private:
  ScanClientHandle handle_;
  ScanClient* record_ = nullptr;
};

}  // namespace scanport
