// The glyph drawers of the four built-in pixel layouts: a glyph's set pixels
// take the foreground colour, its clear pixels leave the band alone. The
// raster operation and the background play no part.
#include "printing/render/bandmill/blit_cursor.h"
#include "printing/render/bandmill/pixel_layout.h"
#include "printing/render/bandmill/procedure_tables.h"

namespace bandmill {
namespace {

inline bool GlyphBit(const std::uint8_t* row, std::uint32_t n) { return (row[n >> 3] >> (7 - (n & 7))) & 1; }

// One plane of a one-bit layout at `level` against `matrix`. The matrix row
// is the page row's; its columns are walked one per bit position from the
// most significant bit of the cursor's first byte, starting at column
// cursor.x mod matrix width, over every bit of the bytes touched: the pixel
// at bit position j of that walk compares with column (cursor.x + j).
void DrawOneBitPlane(const RenderContext* c, BlitCursor cursor, std::uint16_t planeOffset, std::uint8_t level,
                     const std::uint8_t* matrix, const std::uint8_t* bits, std::uint16_t bitOffset,
                     std::uint16_t rowBytes, std::uint16_t width, std::uint16_t height) {
  const bool solid = level == 0 || level == 255;
  const std::uint32_t firstColumn = static_cast<std::uint16_t>(cursor.x);
  const std::uint32_t phase = firstColumn & 7;
  for (std::uint16_t r = 0; r < height; ++r, bits += rowBytes, cursor.MoveRows(1)) {
    if (!cursor.InRows()) continue;
    std::uint8_t* row = cursor.row + planeOffset;
    const std::uint8_t* matrixRow =
        solid ? nullptr : matrix + (static_cast<std::uint16_t>(cursor.y) % c->matrixHeight) * c->matrixWidth;
    for (std::uint16_t k = 0; k < width; ++k) {
      if (!GlyphBit(bits, bitOffset + k)) continue;
      const std::uint32_t column = firstColumn + k;
      const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (column & 7));
      bool on = level != 0;
      if (!solid) on = level >= matrixRow[(firstColumn + phase + k) % c->matrixWidth];
      std::uint8_t& b = row[column >> 3];
      b = on ? static_cast<std::uint8_t>(b | bit) : static_cast<std::uint8_t>(b & ~bit);
    }
  }
}

std::uint16_t DrawGlyphMono(RenderContext* c, BlitCursor* cursor, const std::uint8_t* bits, std::uint16_t bitOffset,
                            std::uint16_t rowBytes, std::uint16_t width, std::uint16_t height) {
  DrawOneBitPlane(c, *cursor, 0, c->foregroundLevel, c->thresholdMatrix[1], bits, bitOffset, rowBytes, width, height);
  cursor->MoveRows(height);
  return 0;
}

// Each plane in turn over all rows, from the same cursor position.
std::uint16_t DrawGlyphPlanes(RenderContext* c, BlitCursor* cursor, const std::uint8_t* bits,
                              std::uint16_t bitOffset, std::uint16_t rowBytes, std::uint16_t width,
                              std::uint16_t height) {
  for (int k = 0; k < 3; ++k) {
    const std::uint8_t level = static_cast<std::uint8_t>(c->foreground >> (8 * k));
    DrawOneBitPlane(c, *cursor, static_cast<std::uint16_t>(k * c->band.widthBytes), level, c->thresholdMatrix[k],
                    bits, bitOffset, rowBytes, width, height);
  }
  cursor->MoveRows(height);
  return 0;
}

template <int Kind>
std::uint16_t DrawGlyphBytes(RenderContext* c, BlitCursor* cursor, const std::uint8_t* bits,
                             std::uint16_t bitOffset, std::uint16_t rowBytes, std::uint16_t width,
                             std::uint16_t height) {
  constexpr int P = Layout<Kind>::kPlaneCount;
  std::uint8_t value[3];
  for (int k = 0; k < 3; ++k) value[k] = static_cast<std::uint8_t>(c->foreground >> (8 * k));
  if (Kind == kIndexed) value[0] = c->foregroundLevel;
  const std::uint32_t firstColumn = static_cast<std::uint16_t>(cursor->x);
  for (std::uint16_t r = 0; r < height; ++r, bits += rowBytes, cursor->MoveRows(1)) {
    if (!cursor->InRows()) continue;
    for (std::uint16_t k = 0; k < width; ++k) {
      if (!GlyphBit(bits, bitOffset + k)) continue;
      for (int p = 0; p < P; ++p) cursor->row[p * c->band.widthBytes + firstColumn + k] = value[p];
    }
  }
  return 0;
}

}  // namespace

const GlyphProc kDrawGlyphProcs[4] = {&DrawGlyphMono, &DrawGlyphPlanes, &DrawGlyphBytes<kIndexed>,
                                      &DrawGlyphBytes<kRGB>};

}  // namespace bandmill
