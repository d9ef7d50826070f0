// Device-independent bitmaps of a report: their colour tables, palettes and
// drawing, fitted into a rectangle. A packed DIB is a BITMAPINFOHEADER (40
// bytes) or BITMAPCOREHEADER (12), its colour table, then its bits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/windows.h"

// `header` points at either header; `block_size` bounds the colour table the
// block can hold (SIZE_MAX: the header's word is taken).
UINT DIBNumColors(const void* header, std::size_t block_size = SIZE_MAX);
UINT DIBPaletteSize(const void* header, std::size_t block_size = SIZE_MAX);
// Null for a missing header or one of another size than 40, and for a
// bitmap with no colour table unless it has 24 bits a pixel.
HPALETTE MakePalette(const BITMAPINFOHEADER* header, std::size_t block_size = SIZE_MAX);
HPALETTE MakePaletteFromDIB(HGLOBAL dib);
int DrawDIB(HDC dc, int x, int y, int width, int height, HGLOBAL dib, int sx, int sy, int swidth, int sheight,
            DWORD rop);
int DrawDIBWithPalette(HDC dc, int x, int y, int width, int height, HGLOBAL dib, int sx, int sy, int swidth,
                       int sheight, DWORD rop);
// The size a w x h bitmap is drawn at in `rect`: doubled up to its width,
// halved until it fits; 0 x 0 for an empty bitmap or rectangle.
SIZE FitDIBSize(int width, int height, const RECT& rect);
// Drawn height in the high 16 bits and width in the low; 0 when nothing drawn.
DWORD DrawDIBFitted(HDC dc, HGLOBAL dib, const RECT* rect);
