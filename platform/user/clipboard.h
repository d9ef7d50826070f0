// The clipboard's messages to its owner window, for delayed rendering
// (clipboard.cpp). A format set with no data is promised by the window that
// opened the clipboard: a GetClipboardData for it, in any process of the
// root, sends that window WM_RENDERFORMAT (wParam the format) and waits at
// most kRenderWaitMs of the root clock; the owner answers with
// SetClipboardData(format, data), without opening the clipboard. A promise
// of a window that is gone, or whose process ended, reads as no data.
// EmptyClipboard, in any process, sends WM_DESTROYCLIPBOARD to the owner it
// replaces.
#pragma once

#include "platform/base/wintypes.h"

inline constexpr UINT WM_RENDERFORMAT = 0x0305;
inline constexpr UINT WM_RENDERALLFORMATS = 0x0306;  // never sent here
inline constexpr UINT WM_DESTROYCLIPBOARD = 0x0307;

inline constexpr DWORD ERROR_CLIPBOARD_NOT_OPEN = 1418;

namespace lumaro::user {

// How long a getter waits for the owner's rendering, and EmptyClipboard for
// the old owner's WM_DESTROYCLIPBOARD, on the root clock.
inline constexpr UINT kRenderWaitMs = 30000;

}  // namespace lumaro::user
