// The doubling of a stretch piece that the recorder reduced for resolution
// synthesis: its stored rows (the reduced, bordered image, two rows and
// columns of margin around what the piece shows) come back at twice their
// size, less the margin, through the page's doubling state.
//
// The doubled rows begin on an even row of the whole transfer's source
// rectangle A: a piece whose source extent C starts on an odd row loses the
// first doubled row, and one that ends on an odd row the last.
#include "printing/render/bandmill/piece_doubling.h"

#include <cstring>

namespace bandmill {
namespace {

// When the doubling state cannot be had, or the doubling fails, the piece is
// doubled by pixel replication instead: each stored pixel a 2 x 2 block and
// the 2-pixel border dropped, the geometry the doubling itself returns, so
// that the rest of the drawing runs unchanged and the page still prints.
void DoubleByReplication(const ResSynRect& rect, const std::uint8_t* pixels, std::uint8_t* out, ResSynRect* result) {
  const std::int32_t rows = rect.bottom - rect.top, columns = rect.right - rect.left;
  const std::int32_t outRows = 2 * rows - 8, outColumns = 2 * columns - 8;
  for (std::int32_t t = 0; t < outRows; ++t) {
    const std::uint8_t* in = pixels + static_cast<std::size_t>(t / 2 + 2) * 3 * columns;
    std::uint8_t* row = out + static_cast<std::size_t>(t) * 3 * outColumns;
    if (t % 2 == 1) {
      std::memcpy(row, row - 3 * outColumns, 3u * outColumns);
      continue;
    }
    for (std::int32_t s = 0; s < outColumns; ++s) std::memcpy(row + 3 * s, in + 3 * (s / 2 + 2), 3);
  }
  *result = ResSynRect{rect.left, rect.top, rect.left + outColumns, rect.top + outRows};
}

ResSynREState* DoublingState(RenderContext* c) {
  if (c->resSynState == nullptr && !c->resSynFailed) {
    ResSynREState* state = nullptr;
    // A failed attempt leaves nothing behind; the page does not try again.
    if (ResSynInitRE(&state) != 0 || state == nullptr) {
      if (state != nullptr) ResSynDeInitRE(state);
      c->resSynFailed = true;
    } else {
      c->resSynState = state;
    }
  }
  return c->resSynState;
}

}  // namespace

std::uint16_t DoublePiece(RenderContext* c, StretchView* v, HostBlock* buffer) {
  std::int32_t h = Height(v->c);
  if (h % 2 == 0 && (v->c.bottom - v->a.top) % 2 != 0) ++h;
  const ResSynRect rect{v->c.left, v->c.top - 2, v->c.right, v->c.top + h / 2 + h % 2 + 2};
  const std::int32_t rows = rect.bottom - rect.top, columns = rect.right - rect.left;
  // The rectangle must lie within the stored rows and columns (a corrupt
  // spool must not make the doubling read past the object), and span more
  // than the margin of 4 that the doubling takes off.
  BitmapView& b = v->bitmap;
  if (b.bitsPerPixel != 24 || rows <= 4 || columns <= 4 || rows > b.rows ||
      static_cast<std::int64_t>(3) * columns != b.rowBytes) {
    return kPieceRefused;
  }
  v->a.right = static_cast<std::int16_t>((v->a.right - 4) * 2 - v->a.left);
  const std::uint32_t outRows = 2u * rows - 8, outColumns = 2u * columns - 8;
  std::uint8_t* out = buffer->Take(c->memory, outRows * 3u * outColumns);
  if (out == nullptr) return kPieceNoMemory;
  ResSynRect result{};
  ResSynREState* state = DoublingState(c);
  std::uint8_t* place = out;
  if (state == nullptr || DoResSynRE(state, &rect, b.pixels, &result, &place) != 0) {
    DoubleByReplication(rect, b.pixels, out, &result);
  }
  v->c.left = static_cast<std::int16_t>(result.left);
  v->c.right = static_cast<std::int16_t>(result.right);
  b.pixels = out;
  b.rows = static_cast<std::uint16_t>(result.bottom - result.top);
  b.width = static_cast<std::uint16_t>(result.right - result.left);
  b.rowBytes = static_cast<std::uint16_t>(3 * b.width);
  if (result.bottom - result.top != Height(v->c)) {
    if ((v->c.bottom - v->a.top) % 2 != 0) --b.rows;
    if ((v->c.top - v->a.top) % 2 != 0) {
      --b.rows;
      b.pixels += b.rowBytes;
    }
  }
  v->available = static_cast<std::uint32_t>(b.rows) * b.rowBytes;
  return 0;
}

}  // namespace bandmill
