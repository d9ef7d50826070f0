// Messages between the copy-to hook tests and their peer program.
#pragma once

#include "platform/user/message.h"

namespace hookpeer {

inline constexpr const char* kInstallerClass = "HookPeerInstaller";
inline constexpr const char* kTargetClass = "HookPeerTarget";

// Sent to the installer's window; each answers the export's result.
inline constexpr UINT kInstallPaste = WM_USER + 1;    // wParam target window, lParam message
inline constexpr UINT kInstallEsc = WM_USER + 2;      // wParam target window, lParam message
inline constexpr UINT kUninstallPaste = WM_USER + 3;
inline constexpr UINT kUninstallEsc = WM_USER + 4;
inline constexpr UINT kInstallSysMon = WM_USER + 5;   // wParam notify window
inline constexpr UINT kUninstallSysMon = WM_USER + 6;
// Sent to either peer's window: writes the bytes of a library's section
// (wParam 0 keyhook's, 1 copywatch's) to the file
// "<root>/<title>.section<wParam>", as this process maps it; answers 1.
inline constexpr UINT kDumpSection = WM_USER + 7;
// Sent to the target's window: makes a top-level window titled "made" and
// answers its id; with wParam set, destroys that window instead.
inline constexpr UINT kMakeWindow = WM_USER + 8;
// Posted to either peer: ends it.
inline constexpr UINT kQuit = WM_USER + 9;
// Posted to the target: logs "sync" once every message posted before it was taken.
inline constexpr UINT kSync = WM_USER + 10;

}  // namespace hookpeer
