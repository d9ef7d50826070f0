// Thumbnails stored behind the pages of copy files.
//
// A page's thumbnail is a BMP file image (file header, information header,
// palette, pixels); the last 12 bytes of the page's data are its trailer,
// little endian: u32 0x626D6854 ("Thmb"), u32 file offset of the thumbnail,
// u32 its length. The file opens with 4 bytes and a table of u32 page
// offsets; page n ends where entry n + 1 (at byte 4 + 4n) points, or at the
// end of the file when that entry is 0.
#pragma once

#include "devgate/devgate.h"

namespace devgate {

inline constexpr DWORD kThumbTrailerMagic = 0x626D6854;
inline constexpr DWORD kThumbTrailerSize = 12;

struct UpDnSession;

// Writes the session's thumbnail as a BMP image at the file's position;
// its length, or 0 when there is none or a write came short.
DWORD WriteThumbBitmap(HGLOBAL bitmap, HANDLE file);

// Loads the stored thumbnail of page `page` into the session: 0 whether or
// not one was there, -268 on a short read. A trailer or bitmap that does not
// fit its page or file loads nothing.
VdiError ReadThumbTrailer(UpDnSession& s, HANDLE file, WORD page);

// Reads `length` bytes of a BMP image at the file's position into a new
// thumbnail block for *holder. False, and nothing kept, unless the headers
// describe depth 1, 4, 8 or 24, sane sizes, and headers, palette and rows
// within `length`.
bool LoadThumbBitmap(HGLOBAL* holder, HANDLE file, DWORD length);

// The bit-reversal table of the fax paths: entry i is i with its bits reversed.
const BYTE* BuildBitReversal();
// Replaces each byte by its entry in the bit-reversal table.
void ReverseBits(BYTE* bytes, std::size_t count);

}  // namespace devgate
