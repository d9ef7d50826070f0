// Repainting a window of another process: there is no shared screen, so
// InvalidateRect and UpdateWindow on such a window are carried to the
// process that owns it, in order, without waiting, and done there on the
// window's thread.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/handles.h"
#include "platform/base/wintypes.h"

namespace lumaro::paint {

// The platform's own message that carries them; it never reaches a window
// procedure. wParam: what to do; lParam: the erase flag; data: the
// rectangle's four 32-bit fields, or none for the whole client area.
inline constexpr UINT kRemotePaintMessage = 0x03F1;
inline constexpr WPARAM kRemoteInvalidate = 1;
inline constexpr WPARAM kRemoteUpdate = 2;

// For the owning side: does what the other process asked of `hwnd`.
void ServeRemotePaint(HWND hwnd, WPARAM what, LPARAM erase, const std::vector<std::uint8_t>& data);

}  // namespace lumaro::paint
