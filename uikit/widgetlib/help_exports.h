// The help-link and palette-bitmap helpers that other libraries' pages call
// (pages built on the framework's property page, not on CVornePropertyPage).
#pragma once

#include <cstddef>

#include "platform/windows.h"
#include "uikit/widgetlib/vorne_dialog.h"
#include "uikit/widgetlib/widgetlib_export.h"

// Launches `link_id` for the device through the link service; FALSE when
// the service or its entry is missing.
WIDGETLIB_API BOOL LaunchNebroHelpLink(HWND window, DWORD device_id, DWORD link_id);
// Help on a control (WM_HELP's record): the control's link from the map
// (a control without an ID takes the next sibling's); FALSE when the help
// is not for a control, the ID is not in the map, or the service is missing.
WIDGETLIB_API BOOL LaunchNebroHelpFromMap(DWORD device_id, const tagNEBROLinkMapEntry* link_map, const HELPINFO* info);
// A bitmap resource as a device-dependent bitmap for `dc`, with the palette
// of its colour table when `want_palette`.
WIDGETLIB_API HBITMAP LoadBitmapResource(HMODULE module, UINT id, HDC dc, HPALETTE* palette, BOOL want_palette);
// The bitmap and/or palette of a packed DIB of `size` bytes.
WIDGETLIB_API HBITMAP CreateTheBitmap(const BYTE* dib, size_t size, HDC dc, HPALETTE* palette, BOOL want_palette,
                                      BOOL want_bitmap);
