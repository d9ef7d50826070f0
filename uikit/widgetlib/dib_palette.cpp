#include "uikit/widgetlib/dib_palette.h"

#include "platform/gdi/packed_dib.h"

namespace widgetlib {

UINT GetDIBColorTableSize(const BITMAPINFOHEADER* header) {
  if (!header || header->biBitCount > 8) return 0;
  return 1u << header->biBitCount;
}

HPALETTE CreateDIBPalette(const BITMAPINFOHEADER* header, UINT* count) {
  UINT entries = GetDIBColorTableSize(header);
  if (count) *count = entries;
  if (entries == 0) return nullptr;
  const BYTE* table = reinterpret_cast<const BYTE*>(header) + header->biSize;
  return lumaro::gdi::PaletteOfColorTable(reinterpret_cast<const RGBQUAD*>(table), entries);
}

HBITMAP CreateTheBitmap(const BYTE* dib, size_t size, HDC dc, HPALETTE* palette_out, BOOL want_palette,
                        BOOL want_bitmap) {
  return lumaro::gdi::BitmapFromPackedDib(dib, size, dc, palette_out, want_palette, want_bitmap);
}

namespace {

// The locked bytes and size of a bitmap resource.
const BYTE* FindBitmap(HMODULE module, UINT id, size_t* size) {
  HRSRC res = FindResource(module, MAKEINTRESOURCE(id), RT_BITMAP);
  if (!res) return nullptr;
  HGLOBAL data = LoadResource(module, res);
  if (!data) return nullptr;
  *size = SizeofResource(module, res);
  return static_cast<const BYTE*>(LockResource(data));
}

}  // namespace

HPALETTE LoadBitmapPalette(HMODULE module, UINT id) {
  size_t size = 0;
  const BYTE* dib = FindBitmap(module, id, &size);
  if (!dib) return nullptr;
  HPALETTE palette = nullptr;
  CreateTheBitmap(dib, size, nullptr, &palette, TRUE, FALSE);
  return palette;
}

HBITMAP LoadBitmapResource(HMODULE module, UINT id, HDC dc, HPALETTE* palette, BOOL want_palette) {
  if (want_palette && palette) *palette = nullptr;
  if (!dc) return nullptr;
  size_t size = 0;
  const BYTE* dib = FindBitmap(module, id, &size);
  if (!dib) return nullptr;
  return CreateTheBitmap(dib, size, dc, want_palette ? palette : nullptr, want_palette, TRUE);
}

HBITMAP LoadScreenBitmapResource(HMODULE module, UINT id, HPALETTE* palette, BOOL want_palette) {
  HDC screen = GetDC(HWND{});
  HBITMAP one = CreateCompatibleBitmap(screen, 1, 1);
  HDC mem = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(mem, one);
  HBITMAP bitmap = LoadBitmapResource(module, id, mem, palette, want_palette);
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(one);
  ReleaseDC(HWND{}, screen);
  return bitmap;
}

void DrawMaskedBitmap(HDC target, const RECT& where, HBITMAP image, HBITMAP mask, SIZE source) {
  int w = where.right - where.left, h = where.bottom - where.top;
  if (w <= 0 || h <= 0) return;
  HDC work = CreateCompatibleDC(target);
  HBITMAP canvas = CreateCompatibleBitmap(target, w, h);
  HGDIOBJ old_canvas = SelectObject(work, canvas);
  HDC src = CreateCompatibleDC(target);
  BitBlt(work, 0, 0, w, h, target, where.left, where.top, SRCCOPY);
  HGDIOBJ old_src = SelectObject(src, mask);
  StretchBlt(work, 0, 0, w, h, src, 0, 0, source.cx, source.cy, SRCAND);
  SelectObject(src, image);
  StretchBlt(work, 0, 0, w, h, src, 0, 0, source.cx, source.cy, SRCPAINT);
  BitBlt(target, where.left, where.top, w, h, work, 0, 0, SRCCOPY);
  SelectObject(src, old_src);
  SelectObject(work, old_canvas);
  DeleteDC(src);
  DeleteDC(work);
  DeleteObject(canvas);
}

UINT RealizePaletteInWindow(HWND hwnd, HPALETTE palette) {
  HDC dc = GetDC(hwnd);
  HPALETTE old = SelectPalette(dc, palette, TRUE);
  UINT changed = RealizePalette(dc);
  if (changed == GDI_ERROR) changed = 0;
  if (changed != 0) {
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
  }
  if (old) SelectPalette(dc, old, TRUE);
  ReleaseDC(hwnd, dc);
  return changed;
}

}  // namespace widgetlib
