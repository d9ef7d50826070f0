// One-bit glyph bitmaps as the glyph set stores them: rows of whole 32-bit
// words, most significant bit first, top row first.
#pragma once

#include <cstdint>
#include <vector>

namespace bandmill {

class RBPage;

inline std::uint32_t GlyphStride(std::uint32_t width) { return (width + 31) / 32 * 4; }
inline std::uint32_t GlyphBytes(std::uint32_t width, std::uint32_t height) { return GlyphStride(width) * height; }

// A bitmap in memory of its own while it is turned and scaled.
struct GlyphBitmap {
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::vector<std::uint8_t> bits;

  GlyphBitmap() = default;
  GlyphBitmap(std::uint16_t w, std::uint16_t h) : width(w), height(h), bits(GlyphBytes(w, h)) {}
  bool get(int x, int y) const { return (bits[y * GlyphStride(width) + x / 8] & (0x80 >> (x % 8))) != 0; }
  void set(int x, int y) { bits[y * GlyphStride(width) + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8)); }
};

// Turns counter-clockwise on the page (rows run downwards): by 90 degrees the
// right edge becomes the top.
GlyphBitmap RotateGlyph90(const GlyphBitmap& in);
GlyphBitmap RotateGlyph180(const GlyphBitmap& in);
GlyphBitmap RotateGlyph270(const GlyphBitmap& in);

// Scales each direction from the text resolution to the page's (the printer
// doubles or halves); a page pixel is inked when any text pixel it covers is.
GlyphBitmap ScaleGlyphBitmap(const GlyphBitmap& in, int textX, int pageX, int textY, int pageY);

// Zero-filled, locked host memory for a glyph's bits. On failure the page
// keeps error -4 and the answer is null with handle 0.
std::uint8_t* AllocateGlyphBitmap(RBPage* page, std::uint32_t bytes, std::uint32_t* handle);

// Windows 9x kept bitmaps from straddling 64 KB boundaries; flat memory has
// none, so there is nothing to move.
inline void RelocateHugeBitmap(std::uint8_t*, std::uint32_t) {}

}  // namespace bandmill
