// Glyph bitmaps of a realised font, taken from the system's fonts through a
// memory DC that keeps the font selected while a string is drawn, and the
// measures the realised font keeps of its face.
#pragma once

#include <cstdint>

#include "platform/gdi/gdi.h"
#include "printing/render/bandmill/bandmill.h"
#include "printing/render/bandmill/glyph_bitmap.h"

namespace bandmill {

struct SourceGlyph {
  GlyphBitmap bitmap;
  std::int16_t originX = 0;  // bitmap's left from the reference point
  std::int16_t originY = 0;  // bitmap's top from the baseline, rows downwards
  std::int16_t advance = 0;
};

class FontGlyphSource {
 public:
  explicit FontGlyphSource(const RBPHYSFONT& font);
  ~FontGlyphSource();
  FontGlyphSource(const FontGlyphSource&) = delete;
  FontGlyphSource& operator=(const FontGlyphSource&) = delete;

  bool ok() const { return dc_ != nullptr && font_ != nullptr; }
  // The cell above and below the baseline.
  std::int16_t ascent() const { return ascent_; }
  std::int16_t descent() const { return descent_; }
  // False when the system has no glyph for the character; a blank glyph is
  // an empty bitmap with its advance.
  bool Glyph(char16_t character, SourceGlyph* out);
  // The character's advance alone, 0 when the system has no glyph for it.
  std::int16_t Advance(char16_t character);

 private:
  HDC dc_ = nullptr;
  HFONT font_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  std::int16_t ascent_ = 0;
  std::int16_t descent_ = 0;
};

// Fills the font's character range, default and break characters and bars
// from the system's face for its logical font; false when the system cannot
// make the font.
bool MeasureFont(RBPHYSFONT* font);

}  // namespace bandmill
