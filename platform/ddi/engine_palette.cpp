/*
 * Keeps the palettes drivers make in a handle table and converts colours to and from each
 * palette's mode. EngCreatePalette checks its arguments by mode and enters a finished record;
 * FindPalette hands out a share of it, so a ColorFormat built on one goes on working after
 * EngDeletePalette has dropped the handle.
 */
#include "platform/ddi/engine_palette.h"

#include "platform/ddi/engine_handles.h"

#include <bit>
#include <limits>

namespace lumaro::ddi {
namespace {

using PaletteTable = EngineHandles<std::shared_ptr<const EnginePalette>>;

PaletteTable& Palettes() {
  static auto* table = new PaletteTable(0x50000000);
  return *table;
}

}  // namespace

std::shared_ptr<const EnginePalette> FindPalette(HPALETTE palette) {
  return Palettes().With(palette.Value(), [](auto* p) { return p ? *p : nullptr; });
}

ULONG NarrowToMask(BYTE component, ULONG mask) {
  if (mask == 0) return 0;
  int shift = std::countr_zero(mask), width = std::popcount(mask);
  // Low bits are cut, not rounded: 0xFF in a five-bit field becomes 31. The mask must be one
  // unbroken run of bits, since only its lowest bit and its bit count are used.
  ULONG v = width >= 8 ? static_cast<ULONG>(component) << (width - 8) : static_cast<ULONG>(component) >> (8 - width);
  return (v << shift) & mask;
}

BYTE WidenFromMask(ULONG value, ULONG mask) {
  if (mask == 0) return 0;
  int shift = std::countr_zero(mask), width = std::popcount(mask);
  ULONG v = (value & mask) >> shift;
  if (width >= 8) return static_cast<BYTE>(v >> (width - 8));
  ULONG out = v << (8 - width);
  // For a five-bit 22, out starts as 10110000 and one pass makes it 10110101 (181); a one-bit
  // field takes seven passes to fill the byte.
  for (int have = width; have < 8; have += width) out |= out >> width;
  return static_cast<BYTE>(out & 0xFF);
}

ColorFormat::ColorFormat(std::shared_ptr<const EnginePalette> palette) : palette_(std::move(palette)) {}

ULONG ColorFormat::FromColor(COLORREF color) const {
  BYTE r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
  switch (Mode()) {
    case PAL_BGR: return (static_cast<ULONG>(r) << 16) | (static_cast<ULONG>(g) << 8) | b;
    case PAL_BITFIELDS:
      return NarrowToMask(r, palette_->masks[0]) | NarrowToMask(g, palette_->masks[1]) |
             NarrowToMask(b, palette_->masks[2]);
    case PAL_INDEXED: {
      ULONG best = 0;
      int best_distance = std::numeric_limits<int>::max();
      for (size_t i = 0; i < palette_->colors.size(); ++i) {
        COLORREF c = palette_->colors[i];
        int dr = GetRValue(c) - r, dg = GetGValue(c) - g, db = GetBValue(c) - b;
        int d = dr * dr + dg * dg + db * db;
        // Strictly less, so that of equally near entries the lowest index wins.
        if (d < best_distance) {
          best_distance = d;
          best = static_cast<ULONG>(i);
          if (d == 0) break;
        }
      }
      return best;
    }
    default: return color & 0xFFFFFF;
  }
}

COLORREF ColorFormat::ToColor(ULONG value) const {
  switch (Mode()) {
    case PAL_BGR: return RGB(static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value));
    case PAL_BITFIELDS:
      return RGB(WidenFromMask(value, palette_->masks[0]), WidenFromMask(value, palette_->masks[1]),
                 WidenFromMask(value, palette_->masks[2]));
    // An index past the table reads as black.
    case PAL_INDEXED: return value < palette_->colors.size() ? palette_->colors[value] & 0xFFFFFF : RGB(0, 0, 0);
    default: return value & 0xFFFFFF;
  }
}

}  // namespace lumaro::ddi

using namespace lumaro::ddi;

HPALETTE EngCreatePalette(ULONG mode, ULONG count, ULONG* colors, FLONG red, FLONG green, FLONG blue) {
  auto palette = std::make_shared<EnginePalette>();
  palette->mode = mode;
  switch (mode) {
    case PAL_INDEXED:
      if (count == 0 || count > 256 || colors == nullptr) return nullptr;
      // A copy, so the caller's array is not needed after the call.
      palette->colors.assign(colors, colors + count);
      break;
    case PAL_BITFIELDS:
      // One or two empty masks are accepted; their components then convert to 0 in both
      // directions.
      if ((red | green | blue) == 0) return nullptr;
      palette->masks[0] = red;
      palette->masks[1] = green;
      palette->masks[2] = blue;
      break;
    case PAL_RGB:
    case PAL_BGR: break;
    default: return nullptr;
  }
  return HPALETTE::FromValue(Palettes().Add(std::move(palette)));
}

BOOL EngDeletePalette(HPALETTE palette) { return Palettes().Remove(palette.Value()) ? TRUE : FALSE; }
