// The glyph records: positions and glyph indices read from the streams, each
// glyph looked up in the selected glyph set and handed to the kind's drawer.
#include <algorithm>

#include "platform/base/byte_order.h"
#include "printing/render/bandmill/blit_cursor.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/procedure_tables.h"

namespace bandmill {
namespace {

struct StreamReads {
  RenderContext* c;
  std::uint8_t B() {
    if (c->byteStream >= c->byteEnd) return Overrun();
    return *c->byteStream++;
  }
  std::uint16_t W() {
    if (c->wordEnd - c->wordStream < 2) return Overrun();
    const std::uint16_t v = lumaro::LoadLE16(c->wordStream);
    c->wordStream += 2;
    return v;
  }
  std::uint8_t Overrun() {
    c->streamOverrun = true;
    return 0;
  }
};

// Finds glyph i of the set, clips it to the band and hands the visible part
// to the kind's drawer; an index the set does not hold, or a glyph that does
// not fit the object, makes the list corrupt.
std::uint16_t DrawOne(RenderContext* c, std::uint16_t index) {
  const std::uint8_t* set = c->glyphSet;
  if (set == nullptr) return kListFailed;
  const std::uint32_t total = lumaro::LoadLE32(set + 8);
  const std::uint16_t count = lumaro::LoadLE16(set + 12);
  if (index >= count || 14u + 2u * count > total) return kListFailed;
  const std::uint32_t at = 14u + 2u * count + lumaro::LoadLE16(set + 14 + 2 * index) + 4u * index;
  if (at + 4 > total) return kListFailed;
  const std::uint16_t height = lumaro::LoadLE16(set + at), width = lumaro::LoadLE16(set + at + 2);
  const std::uint16_t rowBytes = static_cast<std::uint16_t>((width + 31) / 32 * 4);
  if (at + 4 + static_cast<std::uint64_t>(rowBytes) * height > total) return kListFailed;
  const std::uint8_t* bits = set + at + 4;
  std::int32_t column = static_cast<std::int16_t>(c->x), row = static_cast<std::int16_t>(c->y);
  std::int32_t w = width, h = height, skip = 0;
  if (column < 0) {
    w += column;
    skip = -column;
    column = 0;
  }
  if (row < c->bandRect[1]) {
    const std::int32_t dropped = c->bandRect[1] - row;
    if (dropped >= h) return 0;
    bits += static_cast<std::size_t>(dropped) * rowBytes;
    h -= dropped;
    row = c->bandRect[1];
  }
  w = std::min<std::int32_t>(w, c->bandRect[2] - column);
  h = std::min<std::int32_t>(h, c->bandRect[3] - row);
  if (w <= 0 || h <= 0) return 0;
  BlitCursor cursor;
  SetBlitCursor(c, &cursor, static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
  return c->drawGlyph(c, &cursor, bits + skip / 8, static_cast<std::uint16_t>(skip % 8), rowBytes,
                      static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h));
}

void Move(RenderContext* c, std::int8_t dy, std::int8_t dx) {
  c->y = static_cast<std::uint16_t>(c->y + dy);
  c->x = static_cast<std::uint16_t>(c->x + dx);
}

}  // namespace

std::uint16_t DrawGlyphRun(RenderContext* c, std::uint8_t opcode) {
  StreamReads s{c};
  switch (opcode) {
    case kGlyph: return DrawOne(c, s.B());
    case kGlyphWord: case kGlyphWord5: case kGlyphWord6: case kGlyphWord7: return DrawOne(c, s.W());
    case kGlyphBy: case kGlyphByWord: {
      const std::int8_t dy = static_cast<std::int8_t>(s.B()), dx = static_cast<std::int8_t>(s.B());
      const std::uint16_t index = opcode == kGlyphBy ? s.B() : s.W();
      if (c->streamOverrun) return kListFailed;
      Move(c, dy, dx);
      return DrawOne(c, index);
    }
    default: {
      const std::uint8_t n = s.B();
      for (std::uint8_t i = 0; i < n; ++i) {
        const std::int8_t dy = static_cast<std::int8_t>(s.B()), dx = static_cast<std::int8_t>(s.B());
        const std::uint8_t index = s.B();
        if (c->streamOverrun) return kListFailed;
        Move(c, dy, dx);
        const std::uint16_t r = DrawOne(c, index);
        if (r != 0) return r;
      }
      return 0;
    }
  }
}

}  // namespace bandmill
