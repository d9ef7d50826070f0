// Realisation of a brush into a tile of the band's pixel format, with the
// one-bit mask of the pixels that belong to its foreground.
#include <cstring>

#include "platform/base/byte_order.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/hatch_tiles.h"
#include "printing/render/bandmill/object_cache.h"
#include "printing/render/bandmill/pixel_layout.h"
#include "printing/render/bandmill/procedure_tables.h"

namespace bandmill {
namespace {

// A colour as the tile of a kind takes it: a level for kinds 0 and 2, a
// COLORREF for kinds 1 and 3.
template <int Kind>
std::uint32_t BrushColourValue(const RenderContext* c, std::uint32_t colour) {
  if constexpr (Kind == kMono || Kind == kIndexed) return ColourLevel(c, colour);
  return colour;
}
template <int Kind>
std::uint32_t ForegroundValue(const RenderContext* c) {
  if constexpr (Kind == kMono || Kind == kIndexed) return c->foregroundLevel;
  return c->foreground;
}
template <int Kind>
std::uint32_t BackgroundValue(const RenderContext* c) {
  if constexpr (Kind == kMono || Kind == kIndexed) return c->backgroundLevel;
  return c->background;
}

// The origin is added before wrapping on the matrix, which ties the dither to the origin, not to
// the tile's corner: originX 30 and column 5 in a matrix 16 wide give 35 % 16 = 3. Both matrix
// dimensions must be nonzero.
std::uint8_t Threshold(const RenderContext* c, int plane, int column, int row) {
  const int mr = (row + c->originY) % c->matrixHeight;
  const int mc = (column + c->originX) % c->matrixWidth;
  return c->thresholdMatrix[plane][mr * c->matrixWidth + mc];
}

// A tile row holds its planes one after another, rowBytes apart, so the next row starts
// kPlaneCount * rowBytes further on. One-bit kinds are dithered here; the others store bytes as
// they come.
template <int Kind>
void PutTilePixel(RenderContext* c, int column, int row, std::uint32_t value) {
  using L = Layout<Kind>;
  const std::uint16_t rowBytes = L::TileRowBytes(c);
  std::uint8_t* tileRow = c->tile + static_cast<std::size_t>(row) * L::kPlaneCount * rowBytes;
  if constexpr (L::kOneBit) {
    // The leftmost pixel is the top bit: column 10 is bit 0x20 of byte 1.
    const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (column % 8));
    for (int k = 0; k < L::kPlaneCount; ++k) {
      const std::uint8_t level =
          Kind == kMono ? static_cast<std::uint8_t>(value) : static_cast<std::uint8_t>(value >> (8 * k));
      const int matrix = Kind == kMono ? 1 : k;
      std::uint8_t& b = tileRow[k * rowBytes + column / 8];
      if (level >= Threshold(c, matrix, column, row)) {
        b |= bit;
      } else {
        // Nothing here zeroes the tile first, so without the clearing an earlier brush's bits
        // would show through.
        b = static_cast<std::uint8_t>(b & ~bit);
      }
    }
  } else {
    for (int k = 0; k < L::kPlaneCount; ++k) {
      tileRow[k * rowBytes + column] =
          Kind == kIndexed ? static_cast<std::uint8_t>(value) : static_cast<std::uint8_t>(value >> (8 * k));
    }
  }
}

// Mask rows take the fewest whole bytes, whatever the tile's own row size: a tile 20 pixels wide
// has 3 mask bytes a row.
void PutMaskBit(RenderContext* c, int column, int row, bool on) {
  std::uint8_t& b = c->tileMask[row * ((c->tileWidth + 7) / 8) + column / 8];
  const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (column % 8));
  b = on ? static_cast<std::uint8_t>(b | bit) : static_cast<std::uint8_t>(b & ~bit);
}

template <int Kind>
void SolidTile(RenderContext* c, std::uint32_t value) {
  for (int r = 0; r < c->tileHeight; ++r) {
    for (int col = 0; col < c->tileWidth; ++col) PutTilePixel<Kind>(c, col, r, value);
  }
}

// For sizes that are multiples of 8, the result is the largest power of two up to 64 that divides
// both: 96 and 64 give 32, 8 and 64 give 8.
int StepFor(std::uint32_t a, std::uint32_t b) {
  if ((a | b) & 8) return 8;
  if ((a | b) & 16) return 16;
  if ((a | b) & 32) return 32;
  return 64;
}

// A one-bit source scaled to the tile: set pixels in `on`, clear ones in `off`.
template <int Kind>
void ExpandPattern(RenderContext* c, const BitmapView& src, std::uint32_t on, std::uint32_t off, bool maskFromBits) {
  const int w = c->tileWidth, h = c->tileHeight, W = src.width, H = src.rows;
  const int s = StepFor(W, w), t = StepFor(H, h);
  // A source pixel covers colEvery tile pixels, then the source moves on by colAdvance. A source 8
  // wide on a tile 64 wide repeats its pixels 8 times; one 64 wide on a tile 32 wide gives 1 and
  // 2, so alternate pixels are skipped.
  const int colEvery = w / s > 0 ? w / s : 1, rowEvery = h / t > 0 ? h / t : 1;
  const int colAdvance = W / s, rowAdvance = H / t;
  const int firstCol = ((c->originX % w) / colEvery) * colAdvance;
  const int firstRow = ((c->originY % h) / rowEvery) * rowAdvance;
  for (int r = 0; r < h; ++r) {
    const int sr = (firstRow + (r / rowEvery) * rowAdvance) % H;
    const std::uint8_t* srcRow = src.pixels + static_cast<std::size_t>(sr) * src.planes * src.rowBytes;
    for (int col = 0; col < w; ++col) {
      // The bit offset is added after the wrap because it says where the row's first pixel lies
      // and is not part of the pattern's period.
      const int sc = (firstCol + (col / colEvery) * colAdvance) % W + src.bitOffset;
      const bool set = (srcRow[sc / 8] & (0x80 >> (sc % 8))) != 0;
      PutTilePixel<Kind>(c, col, r, set ? on : off);
      if (maskFromBits) PutMaskBit(c, col, r, set);
    }
  }
}

// A 24-bit source (three planes of bytes) replicated to the tile. A source
// larger than the tile is sampled.
template <int Kind>
void ExpandColourPattern(RenderContext* c, const BitmapView& src) {
  const int w = c->tileWidth, h = c->tileHeight, W = src.width, H = src.rows;
  // A factor of 0 means the source is larger on that axis, and the axes are decided separately.
  // Sampling then ignores the origin: a source 128 wide on a tile 64 wide takes source column 6
  // for column 3.
  const int m = w / W, n = h / H;
  for (int r = 0; r < h; ++r) {
    const int sr = n > 0 ? ((c->originY % h) / n + r / n) % H : r * H / h;
    const std::uint8_t* srcRow = src.pixels + static_cast<std::size_t>(sr) * 3 * src.rowBytes;
    for (int col = 0; col < w; ++col) {
      const int sc = (m > 0 ? ((c->originX % w) / m + col / m) % W : col * W / w) + src.bitOffset;
      const std::uint32_t colour = srcRow[sc] | (srcRow[src.rowBytes + sc] << 8) | (srcRow[2 * src.rowBytes + sc] << 16);
      const std::uint32_t value = BrushColourValue<Kind>(c, colour);
      PutTilePixel<Kind>(c, col, r, value);
      // The indexed kind compares levels, so a colour that falls on the background's level counts
      // as background. The other kinds compare the colours themselves, before any dithering.
      const bool differs = Kind == kIndexed ? value != c->backgroundLevel : colour != c->background;
      PutMaskBit(c, col, r, differs);
    }
  }
}

BitmapView HatchView(int style) {
  BitmapView v;
  v.rows = 64;
  v.width = 64;
  v.planes = 1;
  v.bitsPerPixel = 1;
  v.rowBytes = 8;
  v.pixels = HatchTile(style);
  return v;
}

// Returns 0 on success and 0xFFFF on failure. Failures are found before a pixel is written, so the
// tile and mask then keep their former contents.
template <int Kind>
std::uint16_t RealiseBrush(RenderContext* c) {
  if (c->brush == nullptr || c->tile == nullptr) return 0xFFFF;
  const std::uint16_t style = lumaro::LoadLE16(c->brush + kBrushStyleOffset);
  const std::uint32_t colour = lumaro::LoadLE32(c->brush + kBrushColourOffset);
  switch (style) {
    case 0:
      SolidTile<Kind>(c, BrushColourValue<Kind>(c, colour));
      return 0;
    case 2: {
      const std::uint16_t hatch = lumaro::LoadLE16(c->brush + kBrushHatchOffset);
      if (hatch >= kHatchStyles) return 0xFFFF;
      // The lines take the brush's own colour, not the context's foreground, and the mask follows
      // the hatch bits, so the gaps stay out of it.
      ExpandPattern<Kind>(c, HatchView(hatch), BrushColourValue<Kind>(c, colour), BackgroundValue<Kind>(c), true);
      return 0;
    }
    case 3: {
      // Pattern bitmaps come from the object cache by the id in the colour
      // field, or when drawing directly from the brush itself.
      const bool direct = (c->flags & 1) != 0;
      const std::uint8_t* object = direct ? c->directPattern : FetchObject(c->page, colour);
      BitmapView view;
      std::uint16_t result = 0xFFFF;
      if (ReadBitmapView(object, &view)) {
        if (view.planes == 1 && view.bitsPerPixel == 1) {
          ExpandPattern<Kind>(c, view, ForegroundValue<Kind>(c), BackgroundValue<Kind>(c), false);
          // Unlike a hatch, a one-bit pattern counts as foreground in both its colours, so the
          // whole mask is set.
          std::memset(c->tileMask, 0xFF, c->maskBytes);
          result = 0;
        } else if (view.planes == 3 && view.bitsPerPixel == 8) {
          ExpandColourPattern<Kind>(c, view);
          result = 0;
        }
      }
      // A fetched object is given back even when its format was refused, which is why the result
      // waits in a variable. The direct pattern was not fetched and must not be released.
      if (object != nullptr && !direct) ReleaseObject(c->page, colour);
      return result;
    }
    default:
      return 0xFFFF;
  }
}

}  // namespace

std::uint16_t RealiseBrushMono(RenderContext* c) { return RealiseBrush<kMono>(c); }
std::uint16_t RealiseBrushPlanes(RenderContext* c) { return RealiseBrush<kPlanes>(c); }
std::uint16_t RealiseBrushIndexed(RenderContext* c) { return RealiseBrush<kIndexed>(c); }
std::uint16_t RealiseBrushRGB(RenderContext* c) { return RealiseBrush<kRGB>(c); }

// The entries stand in the order of the kind numbers, 0 to 3.
const ContextProc kRealiseBrushProcs[4] = {&RealiseBrushMono, &RealiseBrushPlanes, &RealiseBrushIndexed,
                                           &RealiseBrushRGB};

}  // namespace bandmill
