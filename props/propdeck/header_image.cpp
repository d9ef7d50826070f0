// Loading and painting of the sheets' header image.
#include "props/propdeck/header_image.h"

#include "props/propdeck/propdeck_module.h"
#include "uikit/widgetlib/help_exports.h"

namespace propdeck {

// Loads, paints and frees a header image made of three linked handles: a palette, a bitmap and a
// mask. LoadHeaderImage fills all three or none, PaintHeaderImage merges the image with what the
// page already shows, and RealizeHeaderPalette puts its colours into a window. Deleting also
// zeroes the caller's handles, so a second call does nothing.
void DeleteHeaderImage(HPALETTE* palette, HBITMAP* bitmap, HBITMAP* mask) {
  if (*palette) DeleteObject(*palette);
  if (*bitmap) DeleteObject(*bitmap);
  if (*mask) DeleteObject(*mask);
  *palette = HPALETTE();
  *bitmap = HBITMAP();
  *mask = HBITMAP();
}

bool LoadHeaderImage(UINT palette_id, UINT mask_id, HPALETTE* palette, HBITMAP* bitmap, HBITMAP* mask) {
  HDC screen = GetDC(HWND());
  *bitmap = LoadBitmapResource(ResourceModule(), palette_id, screen, palette, TRUE);
  *mask = HBITMAP();
  // The mask is loaded through the same DC with the image's palette selected, so the bitmap and
  // its palette must come first.
  if (*palette) {
    HPALETTE old = SelectPalette(screen, *palette, FALSE);
    *mask = LoadBitmapResource(ResourceModule(), mask_id, screen, nullptr, FALSE);
    SelectPalette(screen, old, FALSE);
  }
  ReleaseDC(HWND(), screen);
  if (*palette && *bitmap && *mask) return true;
  DeleteHeaderImage(palette, bitmap, mask);
  return false;
}

void PaintHeaderImage(HWND page, HDC dc, HPALETTE palette, HBITMAP bitmap, HBITMAP mask, int placeholder) {
  HWND place = GetDlgItem(page, placeholder);
  if (!palette || !bitmap || !mask || !place) return;
  RECT r{};
  GetWindowRect(place, &r);
  POINT corner{r.left, r.top};
  ScreenToClient(page, &corner);
  // The painted size is the bitmap's; the placeholder gives only the top left corner.
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  int w = info.bmWidth, h = info.bmHeight;
  HPALETTE old_palette = SelectPalette(dc, palette, FALSE);
  RealizePalette(dc);
  HDC work = CreateCompatibleDC(dc);
  HBITMAP canvas = CreateCompatibleBitmap(dc, w, h);
  HGDIOBJ old_canvas = SelectObject(work, canvas);
  HDC source = CreateCompatibleDC(dc);
  // What the page shows there, the image's shape cut out, the image put in.
  BitBlt(work, 0, 0, w, h, dc, corner.x, corner.y, SRCCOPY);
  // Where the mask is white, AND keeps the page's pixel, and the bitmap must be black there for OR
  // to leave it unchanged.
  HGDIOBJ old_source = SelectObject(source, mask);
  BitBlt(work, 0, 0, w, h, source, 0, 0, SRCAND);
  SelectObject(source, bitmap);
  BitBlt(work, 0, 0, w, h, source, 0, 0, SRCPAINT);
  BitBlt(dc, corner.x, corner.y, w, h, work, 0, 0, SRCCOPY);
  // The old objects go back first, because GDI does not delete a bitmap that is still selected
  // into a DC.
  SelectObject(source, old_source);
  DeleteDC(source);
  SelectObject(work, old_canvas);
  DeleteObject(canvas);
  DeleteDC(work);
  SelectPalette(dc, old_palette, FALSE);
}

BOOL RealizeHeaderPalette(HWND window, HPALETTE palette) {
  if (!palette) return FALSE;
  HDC dc = GetDC(window);
  HPALETTE old = SelectPalette(dc, palette, FALSE);
  UINT changed = RealizePalette(dc);
  SelectPalette(dc, old, FALSE);
  ReleaseDC(window, dc);
  if (changed) InvalidateRect(window, nullptr, TRUE);
  return changed ? TRUE : FALSE;
}

}  // namespace propdeck
