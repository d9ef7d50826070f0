// The pixels of a blit's source bitmap as the band's kind takes them: every
// source value converted once (a grey level, a palette index or level, or the
// three components) together with whether it is transparent.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "printing/render/bandmill/object_cache.h"
#include "printing/render/bandmill/render_context.h"

namespace bandmill {

// One converted pixel: v[0] is the level or index of kinds 0 and 2, v[0..2]
// red, green and blue for kinds 1 and 3.
struct BlitPixel {
  std::uint8_t v[3] = {};
  bool transparent = false;
};

// The source formats taken (planes, bits per pixel): (1, 1), (1, 4) with a
// colour table, (1, 8) and (3, 8).
bool BlitFormatTaken(const BitmapView& view);

// Converts the rows of one source for one context. Table formats convert
// each of their 2, 16 or 256 values once; three-plane sources convert per
// pixel, kind 2 through a small cache in front of NearestPaletteIndex.
class BlitSourceRows {
 public:
  BlitSourceRows(const RenderContext* c, const BitmapView& view);
  // Converts `count` pixels of stored row `row` from column `first` on
  // (columns counted from the view's bit offset).
  void Convert(std::uint16_t row, std::uint32_t first, std::uint32_t count, BlitPixel* out);
  // What a source value of a table format (one plane of 1, 4 or 8 bits)
  // converts to.
  const BlitPixel& Value(std::uint8_t value) const { return table_[value]; }

 private:
  BlitPixel FromColour(std::uint8_t r, std::uint8_t g, std::uint8_t b);

  const RenderContext* c_;
  const BitmapView& view_;
  std::uint8_t bgRed_, bgGreen_, bgBlue_;
  std::array<BlitPixel, 256> table_{};
  // Kind 2 with a palette: colour (24 bits, plus 1 in bit 24 when filled)
  // and its index, direct-mapped.
  std::vector<std::uint32_t> cacheKeys_;
  std::vector<std::uint8_t> cacheIndex_;
};

}  // namespace bandmill
