// The window rectangle that holds a client rectangle, for a style's frame
// (the fixed frame metrics of window_geometry.h), the foreground window and
// the window on top.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

PLATFORM_API BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD ex_style);
PLATFORM_API BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu);

// There is no screen: the foreground window is the active window of the
// process, and bringing one forward makes it active.
PLATFORM_API BOOL SetForegroundWindow(HWND hwnd);
PLATFORM_API HWND GetForegroundWindow();
// Puts the window first in its siblings' Z order (a top-level window of any
// process first of the top-level windows); FALSE for no window.
PLATFORM_API BOOL BringWindowToTop(HWND hwnd);
