// The client handle and the state the status monitor keeps per process.
//
// Every handle lives in one list behind one lock. The lock is held only to
// read or change records and the list, never across a window call or a box,
// since the windows' procedures and other clients' threads take it too.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "platform/windows.h"
#include "printing/ui/alertmon/alertmon.h"

// Native record: it never leaves the process. Window fields hold the
// platform's 32-bit window ids, valid in every process.
struct MonHandle {
  MonHandle* next = nullptr;
  ATOM atom = 0;                    // of "alertmon:" + client name
  std::int32_t references = 0;      // MonUseMonitor calls not yet matched
  HWND window;                      // the host window or the error dialog; owner of boxes
  std::uint32_t current_alert = 0;  // the alert showing (bits 30-31 clear); 0 none
  HWND host;                        // hidden host window of a modeless alert
  std::uint32_t warning = 0;        // 1 while the alert showing came from MonDoWarning
  std::uint16_t model = 0;
  std::uint32_t code = 0;           // last raised, bits 30-31 clear
  std::uint16_t line = 0;
  char16_t source_file[132] = {};   // at most 131 characters
  HWND notify;
  std::uint32_t keep_cancel = 0;
  HWND status_dialog;               // alertbox's dialog inside the host window
  std::uint8_t capability_alert[13] = {};
  struct ErrorPicture* picture = nullptr;  // the error dialog's (error_picture.h)
  char16_t caption[65] = {};        // the last error dialog's, at most 64 characters
};

namespace alertmon {

inline constexpr std::uint32_t kIgnoredBits = 0xC0000000u;

std::mutex& Lock();
// Whether the record is still in the list (for a caller that holds the lock).
bool IsListed(const MonHandle* handle);
// The handle whose window is `window`, null when none (takes the lock).
MonHandle* HandleOfWindow(HWND window);
// The resource module alertres, null while no handle exists.
HMODULE ResourceModule();
// The out-of-memory text shown when a text or the resource module is missing.
std::u16string OutOfMemoryText();
// The system-modal box with the out-of-memory text and no caption.
void ShowOutOfMemoryBox();

// UTF-16 to the system code page, for the window and message box calls.
std::string Narrow(const std::u16string& text);
// Copies at most `limit` characters of `text` into `place` (limit + 1 units).
void CopyLimited(char16_t* place, const char16_t* text, std::size_t limit);
// The resource string `id` of alertres, at most `limit` characters; empty when missing.
std::u16string ResourceString(UINT id, std::size_t limit);

}  // namespace alertmon
