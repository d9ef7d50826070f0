// Records a glyph of the page's glyph set into every band its rows touch.
#pragma once

#include <cstdint>

namespace bandmill {

class RBPage;

struct GlyphColours {
  std::uint8_t mode = 1;  // background mode: 1 transparent, 2 opaque
  std::uint32_t text = 0x000000;
  std::uint32_t background = 0xFFFFFF;
  std::uintptr_t brush = 0;  // the text brush's object id on the page
};

// The glyph's top left at (x, y) in page coordinates. Glyphs up to 127
// pixels wide join a glyph run; wider ones are recorded alone. False when a
// band cannot be had.
bool RecordGlyph(RBPage* page, const GlyphColours& colours, std::uint32_t set, std::uint8_t index,
                 std::uint16_t width, std::uint16_t height, std::int32_t x, std::int32_t y);

}  // namespace bandmill
