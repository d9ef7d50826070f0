// The exported forms of the library's help-link and palette-bitmap helpers.
#include "uikit/widgetlib/help_exports.h"

#include "uikit/widgetlib/dib_palette.h"
#include "uikit/widgetlib/help_links.h"

BOOL LaunchNebroHelpLink(HWND window, DWORD device_id, DWORD link_id) {
  return widgetlib::LaunchNebroHelpLink(window, device_id, link_id);
}

BOOL LaunchNebroHelpFromMap(DWORD device_id, const tagNEBROLinkMapEntry* link_map, const HELPINFO* info) {
  return widgetlib::LaunchNebroContextHelp(device_id, link_map, info);
}

HBITMAP LoadBitmapResource(HMODULE module, UINT id, HDC dc, HPALETTE* palette, BOOL want_palette) {
  return widgetlib::LoadBitmapResource(module, id, dc, palette, want_palette);
}

HBITMAP CreateTheBitmap(const BYTE* dib, size_t size, HDC dc, HPALETTE* palette, BOOL want_palette, BOOL want_bitmap) {
  return widgetlib::CreateTheBitmap(dib, size, dc, palette, want_palette, want_bitmap);
}
