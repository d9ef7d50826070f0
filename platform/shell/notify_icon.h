// The taskbar's notification area. There is no taskbar: the icons of every
// process of the root are kept below the root ("shell/tray-log", one call a
// line), so a test reads which icons are shown with which tip, and plays the
// shell's side by sending an icon's callback message as a click would.
#pragma once

#include <string>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

inline constexpr DWORD NIM_ADD = 0;
inline constexpr DWORD NIM_MODIFY = 1;
inline constexpr DWORD NIM_DELETE = 2;
inline constexpr UINT NIF_MESSAGE = 0x01;
inline constexpr UINT NIF_ICON = 0x02;
inline constexpr UINT NIF_TIP = 0x04;

struct NOTIFYICONDATA {
  DWORD cbSize;
  HWND hWnd;
  UINT uID;
  UINT uFlags;
  UINT uCallbackMessage;
  HICON hIcon;
  CHAR szTip[64];  // at most 63 characters and the end
};
using PNOTIFYICONDATA = NOTIFYICONDATA*;

// Adds, changes (only what the flags name) or removes the icon (window,
// id). FALSE for an add of an icon already there, or a change or removal
// of one that is not.
PLATFORM_API BOOL Shell_NotifyIcon(DWORD message, PNOTIFYICONDATA data);

namespace lumaro::shell {

struct TrayCall {
  DWORD message = 0;  // NIM_ADD, NIM_MODIFY, NIM_DELETE
  std::uint32_t window = 0;
  UINT id = 0;
  UINT flags = 0;
  UINT callback = 0;
  std::uint32_t icon = 0;  // the icon's handle value in the calling process
  std::string tip;
  bool ok = false;
};
struct TrayIcon {
  std::uint32_t window = 0;
  UINT id = 0;
  UINT callback = 0;  // 0: none
  std::uint32_t icon = 0;
  std::string tip;
};

// Every call of the root, oldest first, and the icons they leave shown.
PLATFORM_API std::vector<TrayCall> TrayCallLog();
PLATFORM_API std::vector<TrayIcon> TrayIcons();
// The shell's callback as a click on the icon sends it: the icon's
// callback message posted to its window with the id and the mouse message
// (WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, ...). False when the icon is not
// shown or has no callback.
PLATFORM_API bool SendTrayClick(HWND window, UINT id, UINT mouse_message);

}  // namespace lumaro::shell
