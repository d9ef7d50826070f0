// A device-font string read as the font's character codes, each with its
// advance and whether it draws a glyph.
#pragma once

#include <cstdint>
#include <vector>

#include "printing/render/bandmill/bandmill.h"

namespace bandmill {

class FontGlyphSource;
class GlyphCodeCache;

struct TextCharacter {
  std::uint16_t code = 0;     // a byte, a double-byte code (lead byte high) or a 16-bit code
  char16_t character = 0;     // the character the system's face draws for it
  std::int32_t advance = 0;   // at the text resolution
  bool drawn = false;         // within the font's range and not blank
};

// The characters of `count` bytes of `string`. With `widths` (per byte, per
// code of a wide font) the advances are those; otherwise the face's, plus
// the drawing mode's character extra and, on the font's break character, its
// break extra with the running error BreakErr carried on in the mode.
std::vector<TextCharacter> ReadTextCharacters(const char* string, int count, const RBPHYSFONT& font,
                                              GlyphCodeCache& cache, const std::int16_t* widths, DRAWMODE* mode,
                                              FontGlyphSource& source);

// The sum of the advances, taken while it stays within signed 16 bits.
std::int32_t TextWidth(const std::vector<TextCharacter>& characters);

}  // namespace bandmill
