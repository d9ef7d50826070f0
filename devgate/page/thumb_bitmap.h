// The session's thumbnail: one movable global block holding BMP headers,
// room for a 256-entry palette and a bottom-up pixel area, filled from the
// end of the area towards its start as rows arrive.
//
// Block layout (native, never leaves the process):
//   0 u16 rows allocated   2 u16 row stride (a multiple of 4)
//   4 u32 row cursor: offset into the pixel area of the last row written
//     (an offset, so that the movable block may move between locks)
//   8 u16 palette entries (2, 16, 256, or 0 for 24 bits)
//   10 BMP file header (14) and information header (40); the height counts
//     the rows written so far
//   64 palette room (1024)   1088 pixel area (rows allocated x stride)
#pragma once

#include <cstdint>

#include "devgate/devgate.h"

namespace devgate {

inline constexpr std::size_t kThumbRowsAt = 0;
inline constexpr std::size_t kThumbStrideAt = 2;
inline constexpr std::size_t kThumbCursorAt = 4;
inline constexpr std::size_t kThumbPaletteEntriesAt = 8;
inline constexpr std::size_t kThumbHeadersAt = 10;
inline constexpr std::size_t kThumbPaletteAt = 64;
inline constexpr std::size_t kThumbPixelsAt = 64 + 1024;
inline constexpr std::size_t kBmpHeadersSize = 54;

struct UpDnSession;

// The row stride of a BMP row: bytes rounded up to a multiple of 4.
DWORD BmpStride(DWORD pixels, WORD bits);
// Palette entries of a grey BMP by depth.
WORD BmpPaletteEntries(WORD bits);
// Writes the 54 header bytes of a BMP (height as given, may be negative)
// and its grey palette after them: 1 bit {white, black}, 4 bits 255 down in
// steps of 16, 8 bits 0 up to 255.
void WriteBmpHeaders(BYTE* at, LONG width, LONG height, WORD bits, DWORD dpi);

// (Re)allocates the session's thumbnail for `rows` rows of `pixels` at
// `bits` and `dpi`, then resets it; -262 when the block cannot be had.
VdiError AllocThumbBitmap(UpDnSession& s, DWORD pixels, WORD bits, DWORD dpi, DWORD rows);
// Starts a new thumbnail: height 0, cursor at the end of the pixel area,
// the scan accumulators cleared.
void ResetThumbnail(UpDnSession& s);
// Frees the thumbnail block.
void FreeThumbBitmap(UpDnSession& s);
// The next row going towards the start of the pixel area, the height grown
// by one; null when the bitmap is full (the row is dropped) or missing.
// `block` is the locked block; the row is valid until it is unlocked.
BYTE* NextThumbRow(BYTE* block);
// Shows a changed thumbnail: the window is invalidated, and updated at once
// every tenth row.
void RefreshThumbWindow(UpDnSession& s);

}  // namespace devgate
