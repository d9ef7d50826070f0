// The pieces of a DIB transfer: per band, from the bottom band up, the
// destination rows are grouped into pieces whose source rows fit one stretch
// object, and each piece's rows are copied into its object, which is
// recorded and written.
//
// Every destination row belongs to exactly one piece, and a piece stores all
// the source rows its destination rows take (when reducing, the whole block
// of each), so a page draws the same however its bands are cut. A piece is
// filled from its bottom row up: the image is stored bottom row first, so a
// run-length image is decoded once per transfer, never from its start again.
#include <algorithm>
#include <cstring>

#include "printing/render/bandmill/band_output.h"
#include "printing/render/bandmill/dib_transfer.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/page_objects.h"
#include "printing/render/bandmill/rle_decoder.h"

namespace bandmill {
namespace {

// Stored rows of the image: plain rows in place, run-length rows decoded
// into a buffer from the host; rows outside the image read as zeros.
class StoredRows {
 public:
  explicit StoredRows(const DibTransfer& t) : image_(t.image) {
    if (IsRunLength(image_.compression)) {
      decoder_ = std::make_unique<RleRowDecoder>(image_.bits, image_.dataSize,
                                                 image_.compression == kCompressionRle8 ? 8 : 4,
                                                 static_cast<std::uint16_t>(image_.width),
                                                 static_cast<std::uint16_t>(image_.height));
      length_ = decoder_->rowBytes();
    } else {
      length_ = image_.stride;
    }
    buffer_ = block_.Take(t.page->memory(), std::max<std::uint32_t>(length_, 1));
  }
  bool ok() const { return buffer_ != nullptr; }
  std::uint32_t length() const { return length_; }
  const std::uint8_t* Row(std::int32_t stored) {
    if (stored < 0 || stored >= image_.height) {
      std::memset(buffer_, 0, length_);
      last_ = -1;
      return buffer_;
    }
    if (decoder_ == nullptr) return image_.bits + static_cast<std::size_t>(stored) * image_.stride;
    // The zeros of an outside row overwrote the decoder's kept row.
    if (last_ != stored) decoder_->Row(static_cast<std::uint16_t>(stored), buffer_);
    last_ = stored;
    return buffer_;
  }

 private:
  const DibImage& image_;
  std::unique_ptr<RleRowDecoder> decoder_;
  HostBlock block_;
  std::uint8_t* buffer_ = nullptr;
  std::uint32_t length_ = 0;
  std::int32_t last_ = -1;
};

std::uint32_t PixelValue(const std::uint8_t* row, std::int32_t x, int bpp) {
  switch (bpp) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    case 8: return row[x];
    default: return row[3 * x] | (row[3 * x + 1] << 8) | (static_cast<std::uint32_t>(row[3 * x + 2]) << 16);
  }
}

void PutPixel(std::uint8_t* row, std::int32_t i, int bpp, std::uint32_t v) {
  switch (bpp) {
    case 1:
      if (v) row[i >> 3] |= static_cast<std::uint8_t>(0x80 >> (i & 7));
      break;
    case 4: row[i >> 1] |= static_cast<std::uint8_t>((i & 1) ? v : v << 4); break;
    case 8: row[i] = static_cast<std::uint8_t>(v); break;
    default:
      row[3 * i] = static_cast<std::uint8_t>(v);
      row[3 * i + 1] = static_cast<std::uint8_t>(v >> 8);
      row[3 * i + 2] = static_cast<std::uint8_t>(v >> 16);
      break;
  }
}

// Copies recorded source rows [top, top + rows) and columns [left, right)
// into the object's rows, `rowBytes` apart.
void CopyPiece(const DibTransfer& t, StoredRows& stored, std::int32_t top, std::int32_t rows, std::int32_t left,
               std::int32_t right, std::uint8_t* out, std::uint32_t rowBytes) {
  const int bpp = t.image.bitsPerPixel;
  const std::int32_t h = t.image.height;
  if (!t.landscape) {
    // Image row y is stored row h - 1 - y; the piece's bottom row first.
    const std::uint32_t from = static_cast<std::uint32_t>(left) * bpp / 8;
    const std::uint32_t n = from < stored.length() ? std::min(rowBytes, stored.length() - from) : 0;
    for (std::int32_t j = rows - 1; j >= 0; --j) {
      std::memcpy(out + static_cast<std::size_t>(j) * rowBytes, stored.Row(h - 1 - (top + j)) + from, n);
    }
    return;
  }
  // Landscape: object row j is image column top + j; object column i is
  // image row h - 1 - (left + i), that is stored row left + i.
  const std::int32_t pixelsInRow = static_cast<std::int32_t>(stored.length() * 8 / bpp);
  for (std::int32_t i = 0; i < right - left; ++i) {
    const std::uint8_t* row = stored.Row(left + i);
    for (std::int32_t j = 0; j < rows; ++j) {
      const std::int32_t x = top + j;
      if (x < 0 || x >= pixelsInRow) continue;
      PutPixel(out + static_cast<std::size_t>(j) * rowBytes, i, bpp, PixelValue(row, x, bpp));
    }
  }
}

// The source rows a piece of destination rows [d0, d1) stores, counted in
// the recorded source (or, with synthesis, in the bordered image): first
// row and count.
struct SourceRows {
  std::int32_t cTop, cBottom;  // the piece's source extent
  std::int32_t storedTop, storedRows;
};

SourceRows RowsFor(const DibTransfer& t, std::int32_t d0, std::int32_t d1) {
  SourceRows s;
  s.cTop = std::max(t.rows.FirstSource(d0), t.visibleSource.top);
  s.cBottom = std::min(t.rows.LastSource(d1 - 1) + 1, t.visibleSource.bottom);
  if (s.cBottom <= s.cTop) s.cBottom = s.cTop + 1;
  if (t.synthesis) {
    // Doubled rows start on even rows of the source: the bordered rows from
    // half the first even row, with two rows of margin either side.
    const std::int32_t u = s.cTop - t.source.top, v = s.cBottom - t.source.top;
    const std::int32_t e0 = u - (u & 1), e1 = v + (v & 1);
    s.storedTop = t.borderedTop + e0 / 2;
    s.storedRows = (e1 - e0) / 2 + 4;
  } else {
    s.storedTop = s.cTop;
    s.storedRows = s.cBottom - s.cTop;
  }
  return s;
}

struct Columns {
  std::int32_t destLeft, destRight, sourceLeft, sourceRight;
};

bool RecordPiece(DibTransfer& t, StoredRows& stored, RBBandOutput* out, std::int32_t d0, std::int32_t d1,
                 const Columns& cols) {
  SourceRows s = RowsFor(t, d0, d1);
  // A single reduced row whose block is taller than an object keeps the
  // block's first rows.
  if (!t.synthesis && s.storedRows > static_cast<std::int32_t>(t.largestPieceRows)) {
    s.storedRows = static_cast<std::int32_t>(t.largestPieceRows);
    s.cBottom = s.cTop + s.storedRows;
  }
  const std::int32_t count = cols.sourceRight - cols.sourceLeft;
  const std::uint32_t rowBytes = PieceRowBytes(t, cols.sourceLeft, count);
  StretchPiece p;
  p.compression = t.image.compression;
  p.bitsPerPixel = static_cast<std::uint16_t>(t.image.bitsPerPixel);
  auto r16 = [](std::int32_t l, std::int32_t tp, std::int32_t r, std::int32_t b) {
    return Rect16{static_cast<std::int16_t>(l), static_cast<std::int16_t>(tp), static_cast<std::int16_t>(r),
                  static_cast<std::int16_t>(b)};
  };
  p.source = r16(t.source.left, t.source.top, t.source.right, t.source.bottom);
  p.destination = r16(t.destination.left, t.destination.top, t.destination.right, t.destination.bottom);
  p.pieceSource = r16(cols.sourceLeft, s.cTop, cols.sourceRight, s.cBottom);
  p.pieceDestination = r16(cols.destLeft, d0, cols.destRight, d1);
  p.synthesis = t.synthesis ? 1 : 0;
  p.rowBytes = static_cast<std::uint16_t>(rowBytes);
  p.rows = static_cast<std::uint16_t>(s.storedRows);
  p.paletteCount = t.paletteCount;
  p.palette = t.paletteCount ? t.palette.data() : nullptr;
  p.proxyData = IsProxyCompression(t.image.compression) ? t.image.bits : nullptr;
  RBStretchObject object;
  if (!object.create(p, t.page)) return false;
  if (IsProxyCompression(t.image.compression)) {
    // A proxy is passed whole: its data, of the size the host gives.
    std::memcpy(object.imageAddress(), t.image.bits, object.imageSize());
  } else {
    CopyPiece(t, stored, s.storedTop, s.storedRows, cols.sourceLeft, cols.sourceRight, object.imageAddress(),
              rowBytes);
  }
  out->SetColors(t.backgroundMode, t.foreground, t.background);
  out->SetRopBrush(t.rop3, t.brush);
  out->StretchBlt(static_cast<std::uint16_t>(cols.destLeft), static_cast<std::uint16_t>(d0),
                  t.page->direct() ? reinterpret_cast<std::uintptr_t>(&object) : object.id());
  object.destroy();
  return t.page->result() == kOk;
}

// The visible destination columns in strips whose source row fits an
// object; one strip unless a row alone is larger.
std::vector<Columns> ColumnStrips(const DibTransfer& t) {
  std::vector<Columns> strips;
  const auto sourceOf = [&](std::int32_t c0, std::int32_t c1) {
    return Columns{c0, c1, std::max(t.columns.FirstSource(c0), t.visibleSource.left),
                   std::min(t.columns.LastSource(c1 - 1) + 1, t.visibleSource.right)};
  };
  std::int32_t c0 = t.visible.left;
  while (c0 < t.visible.right) {
    std::int32_t c1 = t.visible.right;
    Columns s = sourceOf(c0, c1);
    if (PieceRowBytes(t, s.sourceLeft, s.sourceRight - s.sourceLeft) > t.rowBudget) {
      // Binary search for the widest strip that fits; at least one column.
      std::int32_t low = c0 + 1, high = c1;
      while (low < high) {
        const std::int32_t mid = low + (high - low + 1) / 2;
        const Columns m = sourceOf(c0, mid);
        if (PieceRowBytes(t, m.sourceLeft, m.sourceRight - m.sourceLeft) <= t.rowBudget) {
          low = mid;
        } else {
          high = mid - 1;
        }
      }
      c1 = low;
      s = sourceOf(c0, c1);
    }
    strips.push_back(s);
    c0 = c1;
  }
  return strips;
}

}  // namespace

std::uint32_t PieceRowBytes(const DibTransfer& t, std::int32_t first, std::int32_t count) {
  const std::uint32_t bpp = static_cast<std::uint32_t>(t.image.bitsPerPixel);
  std::uint32_t bytes;
  if (t.landscape) {
    bytes = (static_cast<std::uint32_t>(count) * bpp + 7) / 8;
  } else {
    const std::uint32_t from = static_cast<std::uint32_t>(first) * bpp / 8;
    bytes = ((static_cast<std::uint32_t>(first + count)) * bpp + 7) / 8 - from;
  }
  if (IsProxyCompression(t.image.compression)) bytes = (bytes + 3) / 4 * 4;
  return bytes;
}

bool RecordStretchPieces(DibTransfer& t) {
  StoredRows stored(t);
  if (!stored.ok()) {
    t.page->Fail(kNoMemory);
    return false;
  }
  const std::vector<Columns> strips = ColumnStrips(t);
  const std::int32_t limit = static_cast<std::int32_t>(t.largestPieceRows);
  for (std::int32_t b = t.page->BandOfRow(t.visible.bottom - 1), last = t.page->BandOfRow(t.visible.top); b >= last;
       --b) {
    RBBandOutput* out = t.page->band(static_cast<std::uint16_t>(b));
    if (out == nullptr) return false;
    const std::int32_t top = std::max<std::int32_t>(t.visible.top, out->firstRow());
    const std::int32_t bottom = std::min<std::int32_t>(t.visible.bottom, out->lastRow() + 1);
    // Pieces from the band's bottom up: each takes as many destination rows
    // as its stored rows allow, at least one.
    for (std::int32_t d1 = bottom; d1 > top;) {
      std::int32_t d0 = d1 - 1;
      while (d0 > top && RowsFor(t, d0 - 1, d1).storedRows <= limit) --d0;
      for (const Columns& cols : strips) {
        if (!RecordPiece(t, stored, out, d0, d1, cols)) return false;
      }
      d1 = d0;
    }
  }
  return true;
}

}  // namespace bandmill
