// The EMF records this layer writes and reads (internal to platform). Every
// record is a u32 type and a u32 size (a multiple of 4, the record's whole
// length) followed by its fields, little-endian, at these offsets from the
// record's start:
//
//   HEADER (1)         8 rclBounds (4 x i32, device pixels, inclusive) 24 rclFrame
//                      (4 x i32, 0.01 mm) 40 dSignature " EMF" 44 nVersion 0x10000
//                      48 nBytes 52 nRecords 56 nHandles (u16) 58 sReserved (u16)
//                      60 nDescription (chars) 64 offDescription 68 nPalEntries
//                      72 szlDevice (2 x i32, pixels) 80 szlMillimeters
//                      88 cbPixelFormat 92 offPixelFormat 96 bOpenGL
//                      100 szlMicrometers; 108 the description (UTF-16)
//   EOF (14)           8 nPalEntries 12 offPalEntries 16 nSizeLast
//   SETMAPMODE (17) SETBKMODE (18) SETPOLYFILLMODE (19) SETROP2 (20)
//   SETSTRETCHBLTMODE (21) SETTEXTALIGN (22) SETTEXTCOLOR (24) SETBKCOLOR (25)
//   RESTOREDC (34) SELECTOBJECT (37) DELETEOBJECT (40) SELECTPALETTE (48)
//                      8 one u32
//   MOVETOEX (27) LINETO (54)            8 x, y
//   INTERSECTCLIPRECT (30) RECTANGLE (43) 8 left, top, right, bottom
//   SAVEDC (33) REALIZEPALETTE (52)      no fields
//   CREATEPEN (38)     8 ihPen 12 style 16 width (x, y) 24 colour
//   CREATEBRUSHINDIRECT (39)  8 ihBrush 12 style 16 colour 20 hatch
//   CREATEPALETTE (49) 8 ihPal 12 version (u16) 14 count (u16) 16 entries (4 bytes)
//   EXTCREATEFONTINDIRECTW (82)  8 ihFont 12 LOGFONTW (92 bytes: five i32, eight
//                      u8, 32 UTF-16 face characters)
//   EXTTEXTOUTA (83) EXTTEXTOUTW (84)  8 rclBounds 24 iGraphicsMode 28 exScale (f32)
//                      32 eyScale 36 ptlReference 44 nChars 48 offString 52 fOptions
//                      56 rcl 72 offDx; string and advances follow
//   BITBLT (76)        8 rclBounds 24 xDest 28 yDest 32 cxDest 36 cyDest 40 dwRop
//                      44 xSrc 48 ySrc 52 xformSrc (6 x f32) 76 crBkColorSrc
//                      80 iUsageSrc 84 offBmiSrc 88 cbBmiSrc 92 offBitsSrc
//                      96 cbBitsSrc; 100 the DIB (none without a source)
//   STRETCHBLT (77)    as BITBLT, then 100 cxSrc 104 cySrc; 108 the DIB
//   STRETCHDIBITS (81) 8 rclBounds 24 xDest 28 yDest 32 xSrc 36 ySrc 40 cxSrc
//                      44 cySrc 48 offBmiSrc 52 cbBmiSrc 56 offBitsSrc
//                      60 cbBitsSrc 64 iUsageSrc 68 dwRop 72 cxDest 76 cyDest; 80 the DIB
//
// An object index names a slot of the handle table (slot 0 is the metafile
// itself); an index with the high bit set names a stock object.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace lumaro::gdi::emf {

inline constexpr uint32_t kHeader = 1;
inline constexpr uint32_t kEof = 14;
inline constexpr uint32_t kSetMapMode = 17;
inline constexpr uint32_t kSetBkMode = 18;
inline constexpr uint32_t kSetPolyFillMode = 19;
inline constexpr uint32_t kSetRop2 = 20;
inline constexpr uint32_t kSetStretchBltMode = 21;
inline constexpr uint32_t kSetTextAlign = 22;
inline constexpr uint32_t kSetTextColor = 24;
inline constexpr uint32_t kSetBkColor = 25;
inline constexpr uint32_t kMoveToEx = 27;
inline constexpr uint32_t kIntersectClipRect = 30;
inline constexpr uint32_t kSaveDc = 33;
inline constexpr uint32_t kRestoreDc = 34;
inline constexpr uint32_t kSelectObject = 37;
inline constexpr uint32_t kCreatePen = 38;
inline constexpr uint32_t kCreateBrushIndirect = 39;
inline constexpr uint32_t kDeleteObject = 40;
inline constexpr uint32_t kRectangle = 43;
inline constexpr uint32_t kSelectPalette = 48;
inline constexpr uint32_t kCreatePalette = 49;
inline constexpr uint32_t kRealizePalette = 52;
inline constexpr uint32_t kLineTo = 54;
inline constexpr uint32_t kBitBlt = 76;
inline constexpr uint32_t kStretchBlt = 77;
inline constexpr uint32_t kStretchDiBits = 81;
inline constexpr uint32_t kExtCreateFontIndirectW = 82;
inline constexpr uint32_t kExtTextOutA = 83;
inline constexpr uint32_t kExtTextOutW = 84;

inline constexpr uint32_t kSignature = 0x464D4520;  // " EMF"
inline constexpr uint32_t kVersion = 0x10000;
inline constexpr uint32_t kHeaderSize = 108;
inline constexpr uint32_t kStockBit = 0x80000000;
inline constexpr uint32_t kLogFontSize = 92;
inline constexpr uint32_t kTextFixedSize = 76;
inline constexpr uint32_t kBitBltFixedSize = 100;
inline constexpr uint32_t kStretchBltFixedSize = 108;
inline constexpr uint32_t kStretchDiBitsFixedSize = 80;

// What a metafile's header says (the fields the player and the tests use).
struct Header {
  RECT bounds{};
  RECT frame{};  // 0.01 mm
  uint32_t bytes = 0;
  uint32_t records = 0;
  uint32_t handles = 0;
  SIZE device{};       // pixels
  SIZE millimetres{};
  SIZE micrometres{};  // 0 when the header is the short form
  std::u16string description;
};

// One record of a loaded metafile: its type and its whole bytes (header
// included), inside the metafile's own buffer.
struct Record {
  uint32_t type;
  std::span<const uint8_t> bytes;
};

// A loaded metafile: its bytes and its records, each checked to lie inside
// itself (counts, offsets and string lengths) when it was loaded.
struct Metafile {
  std::vector<uint8_t> bytes;
  Header header;
  std::vector<Record> records;
};

// Checks and splits a file's bytes; nothing when they are not a sound EMF.
std::shared_ptr<Metafile> ReadMetafile(std::vector<uint8_t> bytes);
// The sizes of a DIB's parts that a blit record carries: the BITMAPINFO
// bytes (header, masks, colour table) and the bits. False for a header of
// no format the drawing layer draws, or of an absurd size.
bool DibHeaderSizes(const BITMAPINFOHEADER& header, uint32_t usage, uint32_t* info_bytes, uint64_t* bits_bytes);

}  // namespace lumaro::gdi::emf
