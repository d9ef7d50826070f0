// Mouse cursors. There is no screen and no pointer to show them on: each
// standard cursor is an icon handle of its own (a blank 32x32 image), so
// window classes can name one and compare them.
#pragma once

#include "platform/base/export.h"
#include "platform/gdi/gdi_types.h"
#include "platform/kernel/resources.h"

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)

// The resource type of a cursor: the whole cursor file, as the resource
// script's CURSOR statement writes it.
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)

// A standard cursor with a null module. A module's cursor resource (by
// number or name) is its cursor file's image nearest 32 x 32, with its hot
// spot; a module's numbered cursor it has no resource for is a handle of its
// own per module and number (blank, as the standard ones), so that callers
// can tell them apart. The same module and name answer the same handle.
// Named cursors without a resource answer null.
PLATFORM_API HCURSOR LoadCursor(HINSTANCE module, LPCSTR name);

// The calling thread's current cursor (there is no screen to show it):
// SetCursor answers the one it replaces, GetCursor the current one (null
// until one is set).
PLATFORM_API HCURSOR SetCursor(HCURSOR cursor);
PLATFORM_API HCURSOR GetCursor();

namespace lumaro::paint {
// The image of an icon or cursor file's bytes nearest cx x cy (internal to platform).
HICON ImageFromIconFile(const BYTE* data, size_t size, int cx, int cy);
}  // namespace lumaro::paint
// Asks a window to set the cursor over it (wParam the window, lParam's low
// word the hit-test code); nothing sends it, a test or a program may.
inline constexpr UINT WM_SETCURSOR = 0x0020;
