// The external renderer's blit, fill and glyph adapters: each cuts its
// object to the rendered rows, describes it and hands it to the library's
// blit with band-relative rows.
#include <algorithm>

#include "printing/render/bandmill/blit_cursor.h"
#include "printing/render/bandmill/blit_source.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/external_library.h"
#include "printing/render/bandmill/object_cache.h"
#include "printing/render/bandmill/procedure_tables.h"

namespace bandmill {
namespace {

// Every blit, fill and glyph reaches the library here. The band descriptor is rebuilt from the
// context each time, so it follows the current band. Positions are narrowed to 16 bits, and
// bandRow counts from the band's top.
std::uint16_t Blit(RenderContext* c, std::int32_t x, std::int32_t bandRow, std::uint32_t width, std::uint32_t rows,
                   const QXBITMAP* source, std::uint8_t rop, const DRAWMODE& mode, std::uint16_t colours,
                   const std::uint8_t* table, std::uint16_t bitOffset) {
  QXBITMAP band = ExternalBandDescriptor(c);
  return c->capabilities.RPBitBlt(c->hostContext, &band, static_cast<std::int16_t>(x),
                                  static_cast<std::int16_t>(bandRow), static_cast<std::uint16_t>(width),
                                  static_cast<std::uint16_t>(rows), source, rop, reinterpret_cast<RPBRUSH*>(c->tile),
                                  &mode, colours, table, bitOffset);
}

}  // namespace

std::uint16_t BitBltExternal(RenderContext* c) {
  BitmapView parsed;
  const BitmapView* v = c->sourceView;
  if (v == nullptr) {
    if (!ReadBitmapView(c->source, &parsed)) return kListFailed;
    v = &parsed;
  }
  // The format is judged before the band, so an unusable bitmap fails the list even with no band
  // to draw into, while a missing band or a bitmap outside it returns 0.
  if (!BlitFormatTaken(*v)) return kListFailed;
  if (!c->hasBand) return 0;
  const std::int32_t y = static_cast<std::int16_t>(c->y), h = v->rows;
  const std::int32_t top = c->bandRect[1], bottom = c->bandRect[3];
  if (y >= bottom || y + h <= top) return 0;
  // Only the bottom is cut. With the band at 100 to 120, 50 rows at 90 give a count of 30 and a
  // band row of -10, so the source still starts at its first row.
  const std::int32_t rows = std::min(bottom, y + h) - y;
  // The first pixel's offset moves the bits by whole bytes; what is left is
  // the library's first-bit (or, for 4-bit rows, first-half) offset.
  const std::uint32_t depth = static_cast<std::uint32_t>(v->planes) * v->bitsPerPixel;
  // At depth 1 an offset of 13 moves the bits by 1 byte and leaves 5; at depth 4 it moves them by
  // 6 bytes and leaves 1.
  const std::uint32_t perByte = depth == 1 ? 8 : depth == 4 ? 2 : 1;
  QXBITMAP source{};
  source.bmWidth = v->width;
  source.bmHeight = v->rows;
  source.bmWidthBytes = v->rowBytes;
  source.bmPlanes = v->planes;
  source.bmBitsPixel = v->bitsPerPixel;
  source.bmBits = const_cast<std::uint8_t*>(v->pixels) + v->bitOffset / perByte;
  source.bmPlaneSize = static_cast<std::uint32_t>(v->rowBytes) * v->rows;
  source.bmDevice = c->hostContext;
  return Blit(c, static_cast<std::int16_t>(c->x), y - top, v->width, static_cast<std::uint32_t>(rows), &source,
              c->rop3, ExternalDrawMode(c), v->paletteCount, v->paletteCount ? v->palette : nullptr,
              static_cast<std::uint16_t>(v->bitOffset % perByte));
}

std::uint16_t FillRectExternal(RenderContext* c, std::uint16_t width, std::uint16_t height) {
  if (!c->hasBand) return 0;
  const std::int32_t y = static_cast<std::int16_t>(c->y);
  const std::int32_t top = c->bandRect[1], bottom = c->bandRect[3];
  std::int32_t first = y, rows = height;
  // Only a partial band cuts the rectangle. A fill has no source rows to keep in step, so its top
  // is cut too: 50 rows at 90 in a band from 100 to 120 become 20 rows at band row 0.
  if (c->partialBand) {
    if (y >= bottom || y + height <= top) return 0;
    first = std::max(y, top);
    rows = std::min(bottom, y + static_cast<std::int32_t>(height)) - first;
  }
  return Blit(c, static_cast<std::int16_t>(c->x), first - top, width, static_cast<std::uint32_t>(rows), nullptr,
              c->rop3, ExternalDrawMode(c), 0, nullptr, 0);
}

// The glyph records are read and clipped as for the built-in kinds; each
// visible glyph part comes here.
std::uint16_t DrawGlyphExternal(RenderContext* c, BlitCursor* cursor, const std::uint8_t* bits,
                                std::uint16_t bitOffset, std::uint16_t rowBytes, std::uint16_t width,
                                std::uint16_t height) {
  QXBITMAP glyph{};
  glyph.bmWidth = width;
  glyph.bmHeight = height;
  glyph.bmWidthBytes = rowBytes;
  glyph.bmPlanes = 1;
  glyph.bmBitsPixel = 1;
  glyph.bmBits = const_cast<std::uint8_t*>(bits);
  glyph.bmPlaneSize = static_cast<std::uint32_t>(rowBytes) * height;
  glyph.bmDevice = c->hostContext;
  DRAWMODE mode{};
  mode.bkMode = 2;
  mode.bkColor = mode.LbkColor = 0xFFFFFF;
  mode.TextColor = mode.LTextColor = 0x000000;
  // As a Windows raster code, 0xE2 takes the brush where the source is 1 and keeps the destination
  // where it is 0. White for set bits and black for clear ones give those values, so the brush
  // colours the glyph and c->rop3 plays no part.
  constexpr std::uint8_t kPaintOnSetBits = 0xE2;
  return Blit(c, cursor->x, cursor->y - c->bandRect[1], width, height, &glyph, kPaintOnSetBits, mode, 0, nullptr,
              bitOffset);
}

std::uint16_t DrawGlyphsExternal(RenderContext* c, std::uint8_t opcode) { return DrawGlyphRun(c, opcode); }

}  // namespace bandmill
