// Application bars (SHAppBarMessage): windows that reserve an edge of the
// screen. There is no desktop: the bars of every process of the root are kept
// in a table below the root, and the work area (SPI_GETWORKAREA) is the screen
// less the task bar and every edge the bars reserve. A bar whose process has
// ended is dropped and its edge given back.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

// Native, as the caller's compiler lays it out; cbSize tells its version.
struct APPBARDATA {
  DWORD cbSize;
  HWND hWnd;
  UINT uCallbackMessage;
  UINT uEdge;
  RECT rc;
  LPARAM lParam;
};
using PAPPBARDATA = APPBARDATA*;

inline constexpr DWORD ABM_NEW = 0x00000000;
inline constexpr DWORD ABM_REMOVE = 0x00000001;
inline constexpr DWORD ABM_QUERYPOS = 0x00000002;
inline constexpr DWORD ABM_SETPOS = 0x00000003;
inline constexpr DWORD ABM_GETSTATE = 0x00000004;
inline constexpr DWORD ABM_GETTASKBARPOS = 0x00000005;
inline constexpr DWORD ABM_ACTIVATE = 0x00000006;
inline constexpr DWORD ABM_WINDOWPOSCHANGED = 0x00000009;

// Notifications: the bar's callback message with the code in wParam.
inline constexpr UINT ABN_STATECHANGE = 0x0000000;
inline constexpr UINT ABN_POSCHANGED = 0x0000001;
inline constexpr UINT ABN_FULLSCREENAPP = 0x0000002;  // lParam TRUE when one opens, FALSE when it goes
inline constexpr UINT ABN_WINDOWARRANGE = 0x0000003;

inline constexpr UINT ABE_LEFT = 0;
inline constexpr UINT ABE_TOP = 1;
inline constexpr UINT ABE_RIGHT = 2;
inline constexpr UINT ABE_BOTTOM = 3;

// ABM_NEW: registers hWnd with uCallbackMessage (FALSE when already a bar).
// ABM_QUERYPOS: cuts rc on uEdge so it lies within the screen less the task
// bar and the other bars' reserved edges. ABM_SETPOS: the same, then
// reserves rc, and tells the other bars (ABN_POSCHANGED). ABM_REMOVE gives the
// edge back. ABM_ACTIVATE answers TRUE. Answers 0 for a bad size or window.
PLATFORM_API UINT_PTR SHAppBarMessage(DWORD message, PAPPBARDATA data);

namespace lumaro::shell {

// The screen less the task bar and every edge a live bar reserves.
PLATFORM_API RECT AppBarWorkArea();
// Called by the window layer: `hwnd` became the foreground window, or was
// hidden or destroyed. Every bar hears ABN_FULLSCREENAPP TRUE when a shown
// top-level window covering the whole screen comes to the foreground, and
// FALSE when it stops being so (another window comes forward, it hides,
// goes, or its process ends).
PLATFORM_API void NoteForegroundWindow(HWND hwnd);
PLATFORM_API void NoteWindowHidden(HWND hwnd);

}  // namespace lumaro::shell
