// A stretch piece read into its view, and the image-server calls that open a
// proxy's picture and fetch its visible part.
#include <cstring>

#include "platform/base/byte_order.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/stretch_image.h"

namespace bandmill {
namespace {

// The casts keep coordinates signed: stored 0xFFFE loads as -2, not 65534.
Rect16 LoadRect(const std::uint8_t* p) {
  return Rect16{static_cast<std::int16_t>(lumaro::LoadLE16(p)), static_cast<std::int16_t>(lumaro::LoadLE16(p + 2)),
                static_cast<std::int16_t>(lumaro::LoadLE16(p + 4)), static_cast<std::int16_t>(lumaro::LoadLE16(p + 6))};
}

bool Positive(const Rect16& r) { return Width(r) > 0 && Height(r) > 0; }

// The 40-byte bitmap information header the server reads: little-endian,
// field by field.
void StoreInfoHeader(std::uint8_t* h, const StretchView& v) {
  std::memset(h, 0, 40);
  lumaro::StoreLE32(h, 40);
  lumaro::StoreLE32(h + 4, static_cast<std::uint32_t>(Width(v.c)));
  lumaro::StoreLE32(h + 8, static_cast<std::uint32_t>(-Height(v.c)));  // negative: rows top-down
  lumaro::StoreLE16(h + 12, v.bitmap.planes);
  lumaro::StoreLE16(h + 14, v.bitmap.bitsPerPixel);
  lumaro::StoreLE32(h + 16, 0);  // no compression
  // Widening before the multiplication keeps it unsigned; two large 16-bit counts would otherwise
  // overflow a signed int.
  lumaro::StoreLE32(h + 20, static_cast<std::uint32_t>(v.bitmap.rowBytes) * v.bitmap.rows);
  lumaro::StoreLE32(h + 32, v.bitmap.paletteCount);
  lumaro::StoreLE32(h + 36, v.bitmap.paletteCount);
}

}  // namespace

// Fills the view field by field and validates afterwards, so after a false return it may be partly
// written and must not be used. Palette and pixels point into the object, which has to outlive the
// view.
bool ReadStretchView(const std::uint8_t* o, StretchView* v) {
  if (o == nullptr) return false;
  const std::uint32_t total = lumaro::LoadLE32(o + kObjectSizeOffset);
  if (lumaro::LoadLE16(o + kObjectKindOffset) != kStretchKind || total < kStretchHeaderBytes) return false;
  v->a = LoadRect(o + kStretchSourceOffset);
  v->b = LoadRect(o + kStretchDestinationOffset);
  v->c = LoadRect(o + kStretchPieceSourceOffset);
  v->d = LoadRect(o + kStretchPieceDestOffset);
  v->synthesis = lumaro::LoadLE32(o + kStretchSynthesisOffset);
  v->compression = o[kStretchCompressionOffset];
  BitmapView& b = v->bitmap;
  b.bitOffset = o[kStretchBitOffsetOffset];
  b.rows = lumaro::LoadLE16(o + kStretchPieceRowsOffset);
  b.width = lumaro::LoadLE16(o + kStretchPieceWidthOffset);
  b.planes = o[kStretchPlanesOffset];
  b.bitsPerPixel = o[kStretchBitsPixelOffset];
  b.rowBytes = lumaro::LoadLE16(o + kStretchRowBytesOffset);
  b.paletteCount = lumaro::LoadLE16(o + kStretchPaletteOffset);
  const std::uint32_t pixels = StretchPixelOffset(b.paletteCount);
  // Must come before the subtraction below, which would wrap to a huge available count if the
  // palette ran past the object's end.
  if (pixels > total) return false;
  b.palette = o + kStretchHeaderBytes;
  b.pixels = o + pixels;
  v->available = total - pixels;
  // Empty or inverted rectangles are refused here, so later code can rely on positive extents.
  if (!Positive(v->a) || !Positive(v->b) || !Positive(v->c) || !Positive(v->d)) return false;
  if (b.planes != 1 || b.rows == 0 || b.width == 0) return false;
  if (b.bitsPerPixel != 1 && b.bitsPerPixel != 4 && b.bitsPerPixel != 8 && b.bitsPerPixel != 24) return false;
  // A proxy skips the two row checks below, so success does not promise that its rows lie within
  // the object.
  if (v->IsProxy()) return true;
  if (static_cast<std::uint64_t>(b.rows) * b.rowBytes > v->available) return false;
  // The last pixel must end inside its row: offset 5 and width 157 at 1 bit need 162 bits, so 21
  // row bytes pass and 20 fail.
  return static_cast<std::uint64_t>(b.bitOffset + b.width) * b.bitsPerPixel <= 8ull * b.rowBytes;
}

// Zero means no image, whether the call is unset or returned a negative status.
std::uintptr_t OpenServerImage(const ImageServerBinding& server, const std::uint8_t* proxy) {
  std::uintptr_t image = 0;
  if (server.openImage == nullptr || server.openImage(proxy, 0, &image) < 0) return 0;
  return image;
}

// Needs an open image and both server calls set. It closes the image on the way out, so the handle
// serves one fetch.
std::uint16_t FetchSubImage(const ImageServerBinding& server, std::uintptr_t image, std::uint8_t* out,
                            const StretchView& v, std::uint32_t expected) {
  const bool rotated = (v.compression & kRotatedImage) != 0;
  std::int32_t x = v.c.left, y = v.c.top, width = Width(v.c), height = Height(v.c);
  // Only the requested area swaps axes; the header still describes the unrotated piece.
  if (rotated) {
    x = v.c.top, y = v.c.left;
    width = Height(v.c), height = Width(v.c);
  }
  std::uint8_t header[40];
  StoreInfoHeader(header, v);
  std::uint32_t flags = rotated ? 0x10 : 0;
  if (v.compression & kServerFlag4) flags |= 4;
  if (v.compression & kBottomCounted) {
    flags |= 8;
    // With a source height of 100 and a piece bottom of 30, the offset becomes 70. When rotated it
    // replaces x, which holds the piece's top by then.
    const std::int32_t fromOtherEdge = Height(v.a) - v.c.bottom;
    if (rotated) {
      x = fromOtherEdge;
    } else {
      y = fromOtherEdge;
    }
  }
  // Starts at zero so that a call which reports nothing cannot match a nonzero expected size.
  std::uint32_t delivered = 0;
  server.getSubImage(image, x, y, width, height, header, out, expected, &delivered, flags);
  const std::int32_t closed = server.closeImage(image);
  return closed >= 0 && delivered == expected ? 1 : 0;
}

}  // namespace bandmill
