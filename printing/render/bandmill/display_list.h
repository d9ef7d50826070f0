// Layout constants of the stored display list and the band renderer's result
// codes, shared by the recorder and the replay.
#pragma once

#include <cstdint>

namespace bandmill {

// Results of the RB entries, kept as unsigned 16-bit values.
inline constexpr std::uint16_t kOk = 0;
inline constexpr std::uint16_t kPageHandleSize = 54;
inline constexpr std::uint16_t kBadArgument = 0xFFFE;
inline constexpr std::uint16_t kBadRenderer = 0xFFFD;
inline constexpr std::uint16_t kNoMemory = 0xFFFC;
inline constexpr std::uint16_t kSpoolWriteFailed = 0xFFF9;
inline constexpr std::uint16_t kLockFailed = 0xFFF7;

// Results of the RL entries.
inline constexpr std::int16_t kReplayPageSize = 398;
inline constexpr std::int16_t kBandEmpty = 1;
inline constexpr std::int16_t kBadBand = -3;
inline constexpr std::int16_t kBadGeometry = -4;
inline constexpr std::int16_t kBandFailed = -6;
inline constexpr std::uint16_t kListFailed = 0xFFFF;

// Host memory flags.
inline constexpr std::uint16_t kMovableZeroFixed = 0x62;
inline constexpr std::uint16_t kMovableZero = 0x42;

// Object kinds.
inline constexpr std::uint16_t kGlyphSetKind = 1;
inline constexpr std::uint16_t kBrushKind = 2;
inline constexpr std::uint16_t kBitmapKind = 3;
inline constexpr std::uint16_t kFirstChunkKind = 4;
inline constexpr std::uint16_t kContinuationKind = 9;
inline constexpr std::uint16_t kStretchKind = 11;

inline constexpr std::uint32_t kObjectHeaderBytes = 12;
// Fields of the object header every stored object begins with.
inline constexpr std::uint32_t kObjectIdOffset = 0;    // u32
inline constexpr std::uint32_t kObjectKindOffset = 4;  // u16
inline constexpr std::uint32_t kObjectTagOffset = 6;   // u16: bands, band index or 1, by kind
inline constexpr std::uint32_t kObjectSizeOffset = 8;  // u32, header included

// List chunk (kinds 4 and 9): the band's rows and the three stream counts.
inline constexpr std::uint32_t kChunkFirstRowOffset = 12;   // u16
inline constexpr std::uint32_t kChunkLastRowOffset = 14;    // u16
inline constexpr std::uint32_t kChunkDwordsOffset = 16;     // u16
inline constexpr std::uint32_t kChunkWordsOffset = 18;      // u16
inline constexpr std::uint32_t kChunkBytesOffset = 20;      // u16

// Brush object (kind 2): the logical brush behind the header.
inline constexpr std::uint32_t kBrushStyleOffset = 12;   // u16
inline constexpr std::uint32_t kBrushColourOffset = 14;  // u32: colour, or a pattern's object id
inline constexpr std::uint32_t kBrushHatchOffset = 18;   // u16

// Bitmap object (kind 3).
inline constexpr std::uint32_t kBitmapBitOffsetOffset = 13;  // u8: first pixel's bit in each row
inline constexpr std::uint32_t kBitmapRowsOffset = 14;       // u16
inline constexpr std::uint32_t kBitmapWidthOffset = 16;      // u16, pixels
inline constexpr std::uint32_t kBitmapPlanesOffset = 18;     // u8
inline constexpr std::uint32_t kBitmapBitsPixelOffset = 19;  // u8
inline constexpr std::uint32_t kBitmapRowBytesOffset = 20;   // u16, one plane
inline constexpr std::uint32_t kBitmapPaletteOffset = 28;    // u16: palette entries

// Stretch image piece (kind 11): the piece's own size.
inline constexpr std::uint32_t kStretchPieceRowsOffset = 66;   // u16
inline constexpr std::uint32_t kStretchPieceWidthOffset = 68;  // u16, pixels
inline constexpr std::uint32_t kChunkHeaderBytes = 22;
inline constexpr std::uint32_t kBrushObjectBytes = 28;
inline constexpr std::uint32_t kBitmapHeaderBytes = 34;
inline constexpr std::uint32_t kStretchHeaderBytes = 86;

inline constexpr std::uint32_t kIndexBlockBytes = 65526;
inline constexpr std::uint16_t kIndexCapacity = 8190;
inline constexpr std::uint32_t kIndexPreviousOffset = 0;  // u32: the block written before this one
inline constexpr std::uint32_t kIndexCountOffset = 4;     // u16
inline constexpr std::uint32_t kIndexEntriesOffset = 6;   // 8 bytes each: u32 id, u32 position

// An id whose top byte is 0xFF is a solid colour, never a stored object.
inline constexpr std::uint32_t kInlineColourTag = 0xFF000000u;
inline bool IsInlineColour(std::uint32_t id) { return (id & 0xFF000000u) == kInlineColourTag; }

// Record codes.
enum RecordCode : std::uint8_t {
  kSetY = 0x00,
  kDeltaY = 0x01,
  kSetX = 0x02,
  kDeltaX = 0x03,
  kSetX2 = 0x04,
  kDeltaX2 = 0x05,
  kRefDword = 0x10,
  kRefWord = 0x11,
  kRefByte = 0x12,
  kNop = 0x13,
  kEndOfBand = 0x14,
  kSetRop = 0x15,
  kSetPenStyle = 0x16,
  kRopBrush = 0x19,
  kStyleOffset = 0x1a,
  kColours = 0x1b,
  kPenStyleTable = 0x1c,
  kDropPenStyleTable = 0x1d,
  kLineTo = 0x20,
  kPolyLine = 0x21,
  kLineBy = 0x22,
  kPolyLineBy = 0x23,
  kLineState = 0x24,
  kSpan = 0x30,
  kSpanBy = 0x31,
  kSpanList = 0x32,
  kFillSmall = 0x40,
  kFillLarge = 0x41,
  kBitmap = 0x51,
  kBitmapSized = 0x53,
  kStretch = 0x54,
  kGlyph = 0x60,
  kGlyphWord = 0x61,
  kGlyphBy = 0x62,
  kGlyphByWord = 0x63,
  kGlyphRun = 0x64,
  kGlyphWord5 = 0x65,
  kGlyphWord6 = 0x66,
  kGlyphWord7 = 0x67,
};

// The nine words of a prepared line state (0x24), in their order after the
// packed steps byte.
enum LineStateWord : int {
  kLineMiddleRunsWord = 0,
  kLineErrorWord = 1,
  kLineLongChangeWord = 2,
  kLineShortChangeWord = 3,
  kLineFirstRunWord = 4,
  kLineLastRunWord = 5,
  kLineRunLengthWord = 6,
  kLineDistanceXWord = 7,  // end x - start x
  kLineDistanceYWord = 8,  // end y - start y
  kLineStateWords = 9,
};

// Initial drawing state of every band, shared by recorder and replay: the
// recorder's deltas are only valid against exactly these values.
inline constexpr std::uint8_t kInitialRop = 0xCC;
inline constexpr std::uint16_t kInitialX2 = 100;
inline constexpr std::uint32_t kInitialBackgroundMode = 1;
inline constexpr std::uint32_t kInitialForeground = 0x000000;
inline constexpr std::uint32_t kInitialBackground = 0xFFFFFF;

}  // namespace bandmill
