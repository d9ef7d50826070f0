/*
 * Turns and scales one-bit glyphs by visiting each source pixel and setting its place in a fresh,
 * cleared bitmap, so only inked pixels are written and the input is left alone. Separately, it
 * obtains the locked host memory for a glyph's finished bits and records a refusal on the page.
 */
#include "printing/render/bandmill/glyph_bitmap.h"

#include <algorithm>

#include "printing/render/bandmill/rb_page.h"

namespace bandmill {

GlyphBitmap RotateGlyph90(const GlyphBitmap& in) {
  // Width and height swap. In a glyph 10 wide, the pixel at (9, 2) lands at (2, 0).
  GlyphBitmap out(in.height, in.width);
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x)
      if (in.get(x, y)) out.set(y, in.width - 1 - x);
  return out;
}

GlyphBitmap RotateGlyph180(const GlyphBitmap& in) {
  GlyphBitmap out(in.width, in.height);
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x)
      if (in.get(x, y)) out.set(in.width - 1 - x, in.height - 1 - y);
  return out;
}

GlyphBitmap RotateGlyph270(const GlyphBitmap& in) {
  GlyphBitmap out(in.height, in.width);
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x)
      if (in.get(x, y)) out.set(in.height - 1 - y, x);
  return out;
}

namespace {
// The page size of a text extent, never below one pixel for a nonempty one.
int ScaledExtent(int extent, int text, int page) {
  if (extent == 0) return 0;
  // Adding half the divisor rounds to nearest: 5 pixels from 600 to 300 become 3. The 64-bit
  // product cannot overflow.
  return std::max(1, static_cast<int>((static_cast<std::int64_t>(extent) * page + text / 2) / text));
}
}  // namespace

GlyphBitmap ScaleGlyphBitmap(const GlyphBitmap& in, int textX, int pageX, int textY, int pageY) {
  if (textX <= 0 || pageX <= 0 || textY <= 0 || pageY <= 0) return in;
  const int w = std::min(0xFFFF, ScaledExtent(in.width, textX, pageX));
  const int h = std::min(0xFFFF, ScaledExtent(in.height, textY, pageY));
  GlyphBitmap out(static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h));
  for (int y = 0; y < in.height; ++y) {
    const int y0 = static_cast<int>(static_cast<std::int64_t>(y) * h / in.height);
    // The end is exclusive and at least one past the start, so no inked row vanishes when
    // shrinking. Halving 4 rows sends rows 0 and 1 both to row 0; doubling sends row 1 to rows 2
    // and 3.
    const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<std::int64_t>(y + 1) * h / in.height));
    for (int x = 0; x < in.width; ++x) {
      if (!in.get(x, y)) continue;
      const int x0 = static_cast<int>(static_cast<std::int64_t>(x) * w / in.width);
      const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<std::int64_t>(x + 1) * w / in.width));
      for (int oy = y0; oy < y1 && oy < h; ++oy)
        for (int ox = x0; ox < x1 && ox < w; ++ox) out.set(ox, oy);
    }
  }
  return out;
}

std::uint8_t* AllocateGlyphBitmap(RBPage* page, std::uint32_t bytes, std::uint32_t* handle) {
  constexpr std::uint16_t kZeroedMovable = 0x42;
  // An empty glyph still asks for one byte, so null can only mean that memory was refused.
  auto* bits = static_cast<std::uint8_t*>(page->memory().AllocLocked(kZeroedMovable, std::max(bytes, 1u), handle));
  if (bits == nullptr) page->Fail(static_cast<std::uint16_t>(-4));
  return bits;
}

}  // namespace bandmill
