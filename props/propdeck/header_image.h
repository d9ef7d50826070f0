// The sheets' header image: a palette bitmap and its mask, loaded once per
// sheet and painted by each page over its placeholder static.
#pragma once

#include "platform/windows.h"

namespace propdeck {

// Loads the bitmap with the palette of its colour table and the mask with
// that palette selected; on any failure all three are deleted and zeroed.
bool LoadHeaderImage(UINT palette_id, UINT mask_id, HPALETTE* palette, HBITMAP* bitmap, HBITMAP* mask);
void DeleteHeaderImage(HPALETTE* palette, HBITMAP* bitmap, HBITMAP* mask);
// Paints the image over control `placeholder` of `page`: the page's pixels
// there ANDed with the mask, then ORed with the bitmap.
void PaintHeaderImage(HWND page, HDC dc, HPALETTE palette, HBITMAP bitmap, HBITMAP mask, int placeholder);
// Selects and realises the palette in the window's DC; TRUE when colours changed.
BOOL RealizeHeaderPalette(HWND window, HPALETTE palette);

}  // namespace propdeck
