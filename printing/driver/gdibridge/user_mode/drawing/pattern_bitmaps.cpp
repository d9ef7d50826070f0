// Pattern bitmap copies and conversions.
//
// Mended: an engine pattern tiles from its top-left whatever its size, a
// 24-bit pattern puts its red (the pixel's third byte) in plane 0 as the
// 8-bit one does, and a 4-bit pattern is read through its palette.
#include "printing/driver/gdibridge/user_mode/drawing/pattern_bitmaps.h"

#include <cstring>
#include <new>

#include "printing/driver/gdibridge/user_mode/drawing/surface_fixes.h"

namespace gdibridge {
namespace {

// Makes and converts small pattern bitmaps that own their bits. The new bitmaps of the two plane
// converters and of the engine-brush reader come from one zero-filled allocator, so a pixel that
// is not written stays 0. Rows are interleaved by plane: all planes of row 0, then those of row 1.
// Each maker returns null when memory runs out, so callers test the pointer before use.
constexpr int kPatternSide = 8;

// Rounds a row up to whole 16-bit words: 8 pixels of 1 bit give (8 + 15) / 16 = 1 word, 2 bytes; 8
// pixels of 8 bits give 4 words, 8 bytes.
std::uint16_t EvenRowBytes(std::uint32_t width, std::uint32_t bitsPixel) {
  return static_cast<std::uint16_t>(((width * bitsPixel + 15) / 16) * 2);
}

// Row 2, plane 1 of a three-plane bitmap starts 2 * 3 + 1 = 7 row lengths into the bits. Nothing
// is checked here, so row and plane must lie inside the bitmap.
const std::uint8_t* SourceRow(const QXBITMAP& b, int row, int plane) {
  return static_cast<const std::uint8_t*>(b.bmBits) +
         (static_cast<std::size_t>(row) * b.bmPlanes + plane) * b.bmWidthBytes;
}

}  // namespace

std::unique_ptr<PatternBitmap> CopyPattern(const QXBITMAP& source) {
  auto copy = std::unique_ptr<PatternBitmap>(new (std::nothrow) PatternBitmap());
  if (!copy) return nullptr;
  try {
    copy->bits.resize(PatternBitmap::SizeOf(source));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  copy->descriptor = source;
  if (!copy->bits.empty()) std::memcpy(copy->bits.data(), source.bmBits, copy->bits.size());
  // The descriptor was copied whole and still points at the source's bits; without this the copy
  // would depend on the source's lifetime.
  copy->descriptor.bmBits = copy->bits.data();
  return copy;
}

// Width and bit depth fix the row length first, because SizeOf reads bmWidthBytes from the
// descriptor. bmBits is set last, once the vector has its final storage; resizing the bits later
// would leave it dangling.
std::unique_ptr<PatternBitmap> MakePattern(std::uint16_t width, std::uint16_t height, std::uint8_t planes,
                                           std::uint8_t bitsPixel) {
  auto made = std::unique_ptr<PatternBitmap>(new (std::nothrow) PatternBitmap());
  if (!made) return nullptr;
  QXBITMAP& d = made->descriptor;
  d.bmWidth = width, d.bmHeight = height, d.bmPlanes = planes, d.bmBitsPixel = bitsPixel;
  d.bmWidthBytes = EvenRowBytes(width, bitsPixel);
  d.bmPlaneSize = static_cast<std::uint32_t>(d.bmWidthBytes) * height;
  try {
    made->bits.assign(PatternBitmap::SizeOf(d), 0);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  d.bmBits = made->bits.data();
  return made;
}

// The leftmost pixel is the highest bit: pixel 10 with value 200 (0xC8, top bit set) sets 0x20 in
// byte 1.
std::unique_ptr<PatternBitmap> Scale8To1DDB(const QXBITMAP& source) {
  auto target = MakePattern(source.bmWidth, source.bmHeight, 1, 1);
  if (!target || source.bmBits == nullptr) return nullptr;
  for (int y = 0; y < source.bmHeight; ++y) {
    const std::uint8_t* from = SourceRow(source, y, 0);
    std::uint8_t* to = target->Row(y, 0);
    // Also stops at the stored row length; pixels beyond it stay 0.
    for (int x = 0; x < source.bmWidth && x < source.bmWidthBytes; ++x)
      if (from[x] & 0x80) to[x / 8] = static_cast<std::uint8_t>(to[x / 8] | (0x80 >> (x % 8)));
  }
  return target;
}

// Pixel 10 is read from bit 5 of byte 1 in each plane and widened to 0 or 255, so the planes stay
// separate and keep their order.
std::unique_ptr<PatternBitmap> Scale3To24DDB(const QXBITMAP& source) {
  auto target = MakePattern(source.bmWidth, source.bmHeight, 3, 8);
  if (!target || source.bmBits == nullptr) return nullptr;
  for (int y = 0; y < source.bmHeight; ++y)
    for (int k = 0; k < 3; ++k) {
      const std::uint8_t* from = SourceRow(source, y, k);
      std::uint8_t* to = target->Row(y, k);
      for (int x = 0; x < source.bmWidth && x / 8 < source.bmWidthBytes; ++x)
        to[x] = (from[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
    }
  return target;
}

// Needs three 8-bit planes and a pixel inside the bitmap; neither is checked here.
std::uint32_t PatternPixel(const QXBITMAP& b, int x, int y) {
  return static_cast<std::uint32_t>(SourceRow(b, y, 0)[x]) | static_cast<std::uint32_t>(SourceRow(b, y, 1)[x]) << 8 |
         static_cast<std::uint32_t>(SourceRow(b, y, 2)[x]) << 16;
}

std::unique_ptr<PatternBitmap> GetNTBrushBitmap(const OURBRUSHOBJ* brush) {
  if (brush == nullptr || brush->kind != kBrushPattern || brush->pattern == nullptr) return nullptr;
  OURSURFOBJ* surface = brush->pattern;
  if (surface->bits == nullptr || surface->width <= 0 || surface->height <= 0) return nullptr;
  std::unique_ptr<OURSURFOBJ> converted;
  if (!FixSurf(surface, &converted)) return nullptr;
  // `converted` owns the replacement surface, if there is one, and lives to the end of the
  // function, so this reference stays valid.
  const OURSURFOBJ& s = converted ? *converted : *surface;
  if (BMFtoCompression(s.format) != 0) return nullptr;
  // The pattern tiles from the surface's top-left: row i is the (i mod
  // height)-th row from the top of the bottom-up surface, pixel x is
  // x mod width. An 8 x 8 surface gives its rows 7 - i.
  const auto row = [&](int i) {
    // With height 3, rows i = 0 to 7 read surface rows 2, 1, 0, 2, 1, 0, 2, 1.
    const int r = s.height - 1 - i % s.height;
    return s.bits + static_cast<std::size_t>(s.stride) * r;
  };
  if (s.format == kBmf1Bpp) {
    auto pattern = MakePattern(kPatternSide, kPatternSide, 1, 1);
    if (!pattern) return nullptr;
    for (int i = 0; i < kPatternSide; ++i) {
      std::uint8_t byte = row(i)[0];
      // A narrow surface is repeated across the byte: width 3 with bits 101 gives 10110110, 0xB6.
      // At width 8 or more the first byte already holds the eight pixels.
      if (s.width < kPatternSide) {
        const std::uint8_t first = byte;
        byte = 0;
        for (int x = 0; x < kPatternSide; ++x)
          if (first >> (7 - x % s.width) & 1) byte = static_cast<std::uint8_t>(byte | (0x80 >> x));
      }
      pattern->Row(i, 0)[0] = byte;
    }
    return pattern;
  }
  auto pattern = MakePattern(kPatternSide, kPatternSide, 3, 8);
  if (!pattern) return nullptr;
  for (int i = 0; i < kPatternSide; ++i) {
    const std::uint8_t* from = row(i);
    for (int x = 0; x < kPatternSide; ++x) {
      const int column = x % s.width;
      // Stays black for a format that neither branch below handles.
      std::uint8_t planes[3] = {0, 0, 0};
      if (s.format == kBmf8Bpp || s.format == kBmf4Bpp) {
        // An index past the palette is black.
        const std::uint8_t index = s.format == kBmf8Bpp ? from[column]
                                                        : static_cast<std::uint8_t>(from[column / 2] >> (column % 2 ? 0 : 4) & 0x0F);
        const std::uint32_t entry = s.palette != nullptr && index < s.paletteCount ? s.palette[index] : 0;
        // A palette entry holds the plane 0 value in bits 16-23: 0xFF8000 gives 255, 128 and 0.
        planes[0] = static_cast<std::uint8_t>(entry >> 16), planes[1] = static_cast<std::uint8_t>(entry >> 8);
        planes[2] = static_cast<std::uint8_t>(entry);
      } else if (s.format == kBmf24Bpp) {
        // Pixels are blue, green, red; plane 0 is red.
        const std::uint8_t* pixel = from + 3 * column;
        planes[0] = pixel[2], planes[1] = pixel[1], planes[2] = pixel[0];
      }
      for (int k = 0; k < 3; ++k) pattern->Row(i, k)[x] = planes[k];
    }
  }
  return pattern;
}

}  // namespace gdibridge
