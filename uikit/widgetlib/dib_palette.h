// Palette bitmaps: device-dependent bitmaps and logical palettes made from
// the packed DIBs of bitmap resources (a 40-byte BITMAPINFOHEADER, the colour
// table, the pixels). Every read is checked against the resource's size.
#pragma once

#include <cstddef>

#include "platform/windows.h"

#ifndef RT_BITMAP
#define RT_BITMAP MAKEINTRESOURCE(2)
#endif

namespace widgetlib {

// The colour-table entries of a DIB: 2 to the power of the depth up to 8
// bits a pixel, none above.
UINT GetDIBColorTableSize(const BITMAPINFOHEADER* header);

// A LOGPALETTE (version 0x300) of the DIB's colour table, which follows the
// header; the entry count goes to *count. NULL without a colour table.
HPALETTE CreateDIBPalette(const BITMAPINFOHEADER* header, UINT* count);

// The palette and, when wanted, the bitmap of a packed DIB of `size` bytes.
// A DIB without a colour table gets the halftone palette when a DC is given.
// Returns the bitmap (NULL when not wanted or the DIB is bad); the palette
// goes to *palette, or is deleted when palette is NULL.
HBITMAP CreateTheBitmap(const BYTE* dib, size_t size, HDC dc, HPALETTE* palette, BOOL want_palette, BOOL want_bitmap);

HPALETTE LoadBitmapPalette(HMODULE module, UINT id);
HBITMAP LoadBitmapResource(HMODULE module, UINT id, HDC dc, HPALETTE* palette, BOOL want_palette);
// The bitmap in the screen's format: made through a memory DC holding a 1x1
// bitmap compatible with the screen.
HBITMAP LoadScreenBitmapResource(HMODULE module, UINT id, HPALETTE* palette, BOOL want_palette);

// Transparent drawing: the image where the mask is black, the target where
// it is white (the image is black there). The mask and image are stretched
// from their size to the target's when the sizes differ.
void DrawMaskedBitmap(HDC target, const RECT& where, HBITMAP image, HBITMAP mask, SIZE source);

// Realises a palette as a background palette in a window's DC; when entries
// changed, the window is repainted. The number of changed entries.
UINT RealizePaletteInWindow(HWND hwnd, HPALETTE palette);

}  // namespace widgetlib
