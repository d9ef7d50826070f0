// A stretch image piece (object kind 11) as the replay prepares it: a view of
// its rectangles and of its bitmap-shaped tail, which the fetch, the doubling
// and the scaling rewrite instead of the cached object; and the routines that
// scale its rows to the piece's destination size.
#pragma once

#include <cstdint>

#include "printing/render/bandmill/object_cache.h"
#include "printing/render/bandmill/page_objects.h"
#include "printing/render/bandmill/render_context.h"

namespace bandmill {

// Bits of the compression byte (offset 64).
inline constexpr std::uint8_t kProxyCompression = 0x0F;  // all four low bits: rows come from the image server
inline constexpr std::uint8_t kRotatedImage = 0x10;      // the server's axes are exchanged
inline constexpr std::uint8_t kServerFlag4 = 0x20;       // asks the server for its call flag 4
inline constexpr std::uint8_t kBottomCounted = 0x40;     // call flag 8: rows counted from the other edge

// Offsets of the stored piece's fields.
inline constexpr std::uint32_t kStretchSourceOffset = 12;       // A: 4 x i16
inline constexpr std::uint32_t kStretchDestinationOffset = 20;  // B
inline constexpr std::uint32_t kStretchPieceSourceOffset = 28;  // C
inline constexpr std::uint32_t kStretchPieceDestOffset = 36;    // D
inline constexpr std::uint32_t kStretchSynthesisOffset = 48;    // u32
inline constexpr std::uint32_t kStretchTailOffset = 52;         // the bitmap-shaped block
inline constexpr std::uint32_t kStretchCompressionOffset = 64;  // u8
inline constexpr std::uint32_t kStretchBitOffsetOffset = 65;    // u8
inline constexpr std::uint32_t kStretchPlanesOffset = 70;       // u8
inline constexpr std::uint32_t kStretchBitsPixelOffset = 71;    // u8
inline constexpr std::uint32_t kStretchRowBytesOffset = 72;     // u16
inline constexpr std::uint32_t kStretchPaletteOffset = 80;      // u16

struct StretchView {
  Rect16 a, b, c, d;  // whole source, whole destination, piece source, piece destination
  std::uint32_t synthesis = 0;
  std::uint8_t compression = 0;
  BitmapView bitmap;           // the rows as the blit takes them
  std::uint32_t available = 0;  // bytes at bitmap.pixels (stored rows, or the proxy data)

  bool IsProxy() const { return (compression & kProxyCompression) == kProxyCompression; }
};

inline std::int32_t Width(const Rect16& r) { return static_cast<std::int32_t>(r.right) - r.left; }
inline std::int32_t Height(const Rect16& r) { return static_cast<std::int32_t>(r.bottom) - r.top; }

// Parses a stored piece, checked against its size: false for a piece whose
// rectangles are empty or whose rows do not fit the object.
bool ReadStretchView(const std::uint8_t* object, StretchView* view);

// Bytes of one destination row: packed for 1, 4 and 8 bits, three planes of
// `width` bytes for 24 bits.
std::uint32_t ScaledRowBytes(std::uint8_t bitsPerPixel, std::int32_t width);

// Each scales the view's rows to D into `out` (zero-filled, D height rows of
// ScaledRowBytes) and rewrites the view to describe them: bit offset 0, D's
// rows and width, the new row length; 24-bit rows become three planes of 8
// bits, one byte a pixel each.
// EnlargeImage for B at least as wide as A; ReduceImage for B narrower
// (0xFFFE, nothing written, when its work row cannot be had from the host);
// SplitRgbRows for 24-bit pieces of equal extents.
std::uint16_t EnlargeImage(RenderContext* context, StretchView* view, std::uint8_t* out);
std::uint16_t ReduceImage(RenderContext* context, StretchView* view, std::uint8_t* out);
std::uint16_t SplitRgbRows(RenderContext* context, StretchView* view, std::uint8_t* out);

// The image-server fetch of a proxy's visible part into `out`: 1 when the
// server delivered exactly `expected` bytes and closed the picture, else 0.
std::uint16_t FetchSubImage(const ImageServerBinding& server, std::uintptr_t image, std::uint8_t* out,
                            const StretchView& view, std::uint32_t expected);
// Opens the proxy's picture; 0 when the server refuses it.
std::uintptr_t OpenServerImage(const ImageServerBinding& server, const std::uint8_t* proxy);

}  // namespace bandmill
