// 16-bit reads and writes of a window's extra bytes, at any byte offset that
// fits in them (the extra bytes stay in the owning process).
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

// The old value; 0 when the window is not this process's or the offset does not fit.
PLATFORM_API WORD GetWindowWord(HWND hwnd, int index);
PLATFORM_API WORD SetWindowWord(HWND hwnd, int index, WORD value);
