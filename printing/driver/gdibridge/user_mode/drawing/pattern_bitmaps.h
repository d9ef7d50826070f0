// Pattern bitmaps of pattern brushes: the copy a physical brush owns, the
// conversions the 16-bit interface's pattern formats need, and the 8 x 8
// pattern made from an engine brush's surface.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "printing/driver/gdibridge/user_mode/ddi_objects.h"
#include "printing/printcore/qxbitmap.h"

namespace gdibridge {

// A descriptor with bits of its own: rows one after the other, a row holding
// its planes in turn, each bmWidthBytes long.
struct PatternBitmap {
  QXBITMAP descriptor{};
  std::vector<std::uint8_t> bits;
  // The byte size of the bits the descriptor describes.
  static std::size_t SizeOf(const QXBITMAP& b) {
    return static_cast<std::size_t>(b.bmHeight) * b.bmWidthBytes * b.bmPlanes;
  }
  std::uint8_t* Row(int row, int plane) {
    return bits.data() + (static_cast<std::size_t>(row) * descriptor.bmPlanes + plane) * descriptor.bmWidthBytes;
  }
};

inline bool IsOneBitOnePlane(const QXBITMAP& b) { return b.bmPlanes == 1 && b.bmBitsPixel == 1; }
inline bool IsThreeBytePlanes(const QXBITMAP& b) { return b.bmPlanes == 3 && b.bmBitsPixel == 8; }

// A copy of the descriptor and its bits, or null without memory. The bits
// point at the copy's own.
std::unique_ptr<PatternBitmap> CopyPattern(const QXBITMAP& source);
// An empty bitmap of the size and format, rows of even length.
std::unique_ptr<PatternBitmap> MakePattern(std::uint16_t width, std::uint16_t height, std::uint8_t planes,
                                           std::uint8_t bitsPixel);
// One 8-bit plane to one 1-bit plane: a pixel of 128 or more sets its bit.
std::unique_ptr<PatternBitmap> Scale8To1DDB(const QXBITMAP& source);
// Three 1-bit planes to three 8-bit planes: a set bit is 255.
std::unique_ptr<PatternBitmap> Scale3To24DDB(const QXBITMAP& source);
// The colour of a three-plane pixel: plane 0 in bits 0-7, 1 in 8-15, 2 in 16-23.
std::uint32_t PatternPixel(const QXBITMAP& b, int x, int y);

// The 8 x 8 pattern of an engine pattern brush: one 1-bit plane from a
// 1-bit surface, else three 8-bit planes; null without a surface with bits.
std::unique_ptr<PatternBitmap> GetNTBrushBitmap(const OURBRUSHOBJ* brush);

}  // namespace gdibridge
