// Moving a window by its caption: DefWindowProc answers WM_NCLBUTTONDOWN
// with HTCAPTION by a loop of its own until the button is released. It sends
// WM_ENTERSIZEMOVE, then per move of the pointer WM_MOVING with the
// rectangle the window would take (lParam a RECT* in screen coordinates,
// which the window may change) and moves the window there, and at the end
// WM_EXITSIZEMOVE. The pointer is read from each mouse message's point.
#pragma once

#include "platform/base/wintypes.h"

inline constexpr UINT WM_MOVING = 0x0216;
inline constexpr UINT WM_ENTERSIZEMOVE = 0x0231;
inline constexpr UINT WM_EXITSIZEMOVE = 0x0232;

namespace lumaro::user {
// DefWindowProc's part: runs the loop for WM_NCLBUTTONDOWN with HTCAPTION
// (lParam the screen point) and answers true; false for other messages.
bool DefMoveMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result);
}  // namespace lumaro::user
