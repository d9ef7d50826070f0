// Scaling of stretch image pieces to their destination size: enlargement by
// pixel replication, reduction by block sampling (1-bit majority, 24-bit box
// mean), and 24-bit rows split into the band's three planes.
//
// Every ratio is exact integer arithmetic: with s source and d destination
// positions of the whole transfer (A and B), source position i covers the
// destination positions from floor(i * d / s) to floor((i + 1) * d / s) when
// enlarging, and destination position k takes the source block from
// floor(k * s / d) to floor((k + 1) * s / d) when reducing. The runs and
// blocks are computed from these directly for each destination position of
// the piece, so a piece starting inside the image (C and D not at A's and
// B's start) keeps the phase of the whole transfer.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/base/byte_order.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/scaled_rows.h"
#include "printing/render/bandmill/stretch_image.h"

namespace bandmill {
namespace {

// Division rounding towards minus infinity: a corrupt piece may place its
// destination before the transfer's.
std::int64_t FloorDiv(std::int64_t n, std::int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }

// For each destination position of the piece, the first stored source
// position and the length of its block (1 when enlarging).
struct AxisMap {
  std::vector<std::uint32_t> first;
  std::vector<std::uint32_t> count;
};

// s, d: the whole transfer's extents; sourceStart, destinationStart: the
// piece's offsets into them; stored: source positions the piece holds.
// Positions outside what the piece holds (a corrupt list) are clamped to it.
// The floors are stepped by quotient and remainder from one division at the
// piece's first position, which gives exactly the values of the formulas.
AxisMap BuildAxis(std::int64_t s, std::int64_t d, std::int64_t sourceStart, std::int64_t destinationStart,
                  std::int32_t destinationCount, std::int32_t stored) {
  AxisMap m;
  m.first.resize(static_cast<std::size_t>(destinationCount));
  m.count.resize(static_cast<std::size_t>(destinationCount));
  // Enlarging, the source position whose run holds k is the largest i with
  // floor(i * d / s) <= k: floor(((k + 1) * s - 1) / d), stepping by s / d
  // (0 or 1) as k grows. Reducing, k's block starts at floor(k * s / d).
  const bool enlarging = d >= s;
  const std::int64_t numerator = enlarging ? (destinationStart + 1) * s - 1 : destinationStart * s;
  std::int64_t from = FloorDiv(numerator, d);
  std::int64_t rest = numerator - from * d;
  const std::int64_t stepWhole = s / d, stepRest = s % d;
  auto step = [&] {
    from += stepWhole;
    rest += stepRest;
    if (rest >= d) rest -= d, ++from;
  };
  for (std::int32_t j = 0; j < destinationCount; ++j) {
    const std::int64_t start = from;
    step();
    const std::int64_t to = enlarging ? start + 1 : from;
    const std::int64_t at = std::clamp<std::int64_t>(start - sourceStart, 0, stored - 1);
    const std::int64_t n = std::clamp<std::int64_t>(to - start, 1, stored - at);
    m.first[j] = static_cast<std::uint32_t>(at);
    m.count[j] = static_cast<std::uint32_t>(n);
  }
  return m;
}

struct PieceMaps {
  AxisMap columns, rows;
};

// The whole transfer's extents and the piece's offsets into them, along one
// axis: what its map is made of.
struct AxisKey {
  std::int64_t s = 0, d = 0, sourceStart = 0, destinationStart = 0;
  std::int32_t count = 0, stored = 0;
  bool operator==(const AxisKey&) const = default;
};

bool ReadKeys(const StretchView& v, AxisKey* columns, AxisKey* rows) {
  const std::int32_t aw = Width(v.a), ah = Height(v.a), bw = Width(v.b), bh = Height(v.b);
  const std::int32_t dw = Width(v.d), dh = Height(v.d);
  if (aw <= 0 || ah <= 0 || bw <= 0 || bh <= 0 || dw <= 0 || dh <= 0) return false;
  if (v.bitmap.width == 0 || v.bitmap.rows == 0) return false;
  *columns = AxisKey{aw, bw, v.c.left - v.a.left, v.d.left - v.b.left, dw, v.bitmap.width};
  *rows = AxisKey{ah, bh, v.c.top - v.a.top, v.d.top - v.b.top, dh, v.bitmap.rows};
  return true;
}

AxisMap BuildAxis(const AxisKey& k) {
  return BuildAxis(k.s, k.d, k.sourceStart, k.destinationStart, k.count, k.stored);
}

bool BuildMaps(const StretchView& v, PieceMaps* maps) {
  AxisKey columns, rows;
  if (!ReadKeys(v, &columns, &rows)) return false;
  maps->columns = BuildAxis(columns);
  maps->rows = BuildAxis(rows);
  return true;
}

}  // namespace

struct EnlargedColumns {
  AxisKey key;
  ColumnSpread spread;
};

namespace {

// The column spread of an enlargement, made once for all the pieces of an
// image that share their columns (each band's pieces of a page-wide image).
const ColumnSpread& SpreadFor(RenderContext* c, const AxisKey& key) {
  if (c->enlargedColumns == nullptr || !(c->enlargedColumns->key == key)) {
    c->enlargedColumns = std::make_shared<const EnlargedColumns>(EnlargedColumns{key, ColumnSpread(BuildAxis(key).first)});
  }
  return c->enlargedColumns->spread;
}

// Under a copy or its inverse a black pixel becomes blue 1: black stays for
// the black pen only.
bool KeepsBlackApart(std::uint8_t rop) { return rop == 0xCC || rop == 0x33; }

void PutPlanes(std::uint8_t* row, std::int32_t width, std::int32_t j, std::uint8_t blue, std::uint8_t green,
               std::uint8_t red, bool blackApart) {
  if (blackApart && (blue | green | red) == 0) blue = 1;
  row[j] = red;
  row[width + j] = green;
  row[2 * width + j] = blue;
}

// The view describes `rows` x `width` pixels at `out`; 24-bit pixels are
// three planes of 8 bits there.
void Rewrite(StretchView* v, std::uint8_t* out, std::int32_t rows, std::int32_t width) {
  v->bitmap.bitOffset = 0;
  v->bitmap.rows = static_cast<std::uint16_t>(rows);
  v->bitmap.width = static_cast<std::uint16_t>(width);
  if (v->bitmap.bitsPerPixel == 24) {
    v->bitmap.planes = 3;
    v->bitmap.bitsPerPixel = 8;
    v->bitmap.rowBytes = static_cast<std::uint16_t>(width);
  } else {
    v->bitmap.rowBytes = static_cast<std::uint16_t>(ScaledRowBytes(v->bitmap.bitsPerPixel, width));
  }
  v->bitmap.pixels = out;
}

// One destination row of a 1- or 4-bit enlargement from stored row `source`.
void EnlargePackedRow(const StretchView& v, const AxisMap& columns, const std::uint8_t* source, std::uint8_t* row,
                      std::int32_t dw) {
  const std::uint32_t offset = v.bitmap.bitOffset;
  switch (v.bitmap.bitsPerPixel) {
    case 1:
      for (std::int32_t j = 0; j < dw; ++j) {
        const std::uint32_t n = offset + columns.first[j];
        if ((source[n >> 3] >> (7 - (n & 7))) & 1) row[j >> 3] |= static_cast<std::uint8_t>(0x80 >> (j & 7));
      }
      break;
    case 4:
      for (std::int32_t j = 0; j < dw; ++j) {
        const std::uint32_t n = offset + columns.first[j];
        const std::uint8_t nibble = (n & 1) ? source[n >> 1] & 0x0F : source[n >> 1] >> 4;
        row[j >> 1] |= static_cast<std::uint8_t>((j & 1) ? nibble : nibble << 4);
      }
      break;
  }
}

// One destination pixel of a reduction from its block.
void ReducePixel(const StretchView& v, const std::uint8_t* top, std::uint32_t firstColumn, std::uint32_t columns,
                 std::uint32_t rows, std::uint8_t* row, std::int32_t dw, std::int32_t j, bool blackApart,
                 std::uint8_t* work) {
  const std::uint32_t offset = v.bitmap.bitOffset;
  const std::uint32_t stride = v.bitmap.rowBytes;
  switch (v.bitmap.bitsPerPixel) {
    case 1: {
      std::uint32_t ones = 0;
      for (std::uint32_t r = 0; r < rows; ++r) {
        const std::uint8_t* p = top + r * stride;
        for (std::uint32_t i = 0; i < columns; ++i) {
          const std::uint32_t n = offset + firstColumn + i;
          ones += (p[n >> 3] >> (7 - (n & 7))) & 1;
        }
      }
      if (2 * ones >= rows * columns) row[j >> 3] |= static_cast<std::uint8_t>(0x80 >> (j & 7));
      break;
    }
    case 4: {
      const std::uint32_t n = offset + firstColumn;
      const std::uint8_t nibble = (n & 1) ? top[n >> 1] & 0x0F : top[n >> 1] >> 4;
      row[j >> 1] |= static_cast<std::uint8_t>((j & 1) ? nibble : nibble << 4);
      break;
    }
    case 8:
      row[j] = top[firstColumn];
      break;
    default: {
      std::uint32_t sum[3] = {};
      for (std::uint32_t r = 0; r < rows; ++r) {
        const std::uint8_t* p = top + r * stride + 3 * firstColumn;
        for (std::uint32_t i = 0; i < columns; ++i, p += 3) {
          sum[0] += p[0], sum[1] += p[1], sum[2] += p[2];
        }
      }
      const std::uint32_t n = rows * columns;
      std::uint8_t* mean = work + 3 * j;
      for (int k = 0; k < 3; ++k) mean[k] = static_cast<std::uint8_t>(sum[k] / n);
      PutPlanes(row, dw, j, mean[0], mean[1], mean[2], blackApart);
      break;
    }
  }
}

}  // namespace

std::uint32_t ScaledRowBytes(std::uint8_t bitsPerPixel, std::int32_t width) {
  if (bitsPerPixel == 24) return 3u * static_cast<std::uint32_t>(width);
  return (static_cast<std::uint32_t>(bitsPerPixel) * static_cast<std::uint32_t>(width) + 7) / 8;
}

std::uint16_t EnlargeImage(RenderContext* c, StretchView* v, std::uint8_t* out) {
  AxisKey columnKey, rowKey;
  if (!ReadKeys(*v, &columnKey, &rowKey)) return 0;
  const AxisMap rows = BuildAxis(rowKey);
  const std::int32_t dw = Width(v->d), dh = Height(v->d);
  const std::uint8_t depth = v->bitmap.bitsPerPixel;
  const std::uint32_t rowBytes = ScaledRowBytes(depth, dw);
  const bool blackApart = KeepsBlackApart(c->rop3);
  const bool packed = depth == 1 || depth == 4;
  const AxisMap packedColumns = packed ? BuildAxis(columnKey) : AxisMap{};
  const ColumnSpread* spread = packed ? nullptr : &SpreadFor(c, columnKey);
  // 8- and 24-bit rows are spread byte by byte from planes of the stored
  // row, with room behind them for the spread's wide reads.
  const std::uint32_t stored = v->bitmap.width;
  const std::uint32_t planeBytes = stored + ColumnSpread::kSourceSlack;
  std::vector<std::uint8_t> planes(packed ? 0 : (depth == 24 ? 3u : 1u) * planeBytes);
  for (std::int32_t k = 0; k < dh; ++k) {
    std::uint8_t* row = out + static_cast<std::size_t>(k) * rowBytes;
    // A row that repeats its source row is copied whole, not made again.
    if (k > 0 && rows.first[k] == rows.first[k - 1]) {
      std::memcpy(row, row - rowBytes, rowBytes);
      continue;
    }
    const std::uint8_t* source = v->bitmap.pixels + static_cast<std::size_t>(rows.first[k]) * v->bitmap.rowBytes;
    if (packed) {
      EnlargePackedRow(*v, packedColumns, source, row, dw);
    } else if (depth == 8) {
      std::memcpy(planes.data(), source, stored);
      spread->Apply(planes.data(), row);
    } else {
      std::uint8_t* red = planes.data();
      SplitBgrRow(source, stored, red, red + planeBytes, red + 2 * planeBytes, blackApart);
      for (std::uint32_t p = 0; p < 3; ++p) spread->Apply(red + p * planeBytes, row + p * static_cast<std::uint32_t>(dw));
    }
  }
  Rewrite(v, out, dh, dw);
  return 0;
}

std::uint16_t ReduceImage(RenderContext* c, StretchView* v, std::uint8_t* out) {
  PieceMaps maps;
  if (!BuildMaps(*v, &maps)) return 0;
  std::uint32_t workHandle = 0;
  auto* work = static_cast<std::uint8_t*>(
      c->memory.AllocLocked(kMovableZero, 3u * static_cast<std::uint32_t>(std::max(1, Width(v->a))), &workHandle));
  if (work == nullptr) return 0xFFFE;
  const std::int32_t dw = Width(v->d), dh = Height(v->d);
  const std::uint32_t rowBytes = ScaledRowBytes(v->bitmap.bitsPerPixel, dw);
  const bool blackApart = KeepsBlackApart(c->rop3);
  // Only a vertical reduction averages rows; otherwise rows repeat.
  const bool rowBlocks = Height(v->b) < Height(v->a);
  for (std::int32_t k = 0; k < dh; ++k) {
    std::uint8_t* row = out + static_cast<std::size_t>(k) * rowBytes;
    if (!rowBlocks && k > 0 && maps.rows.first[k] == maps.rows.first[k - 1]) {
      std::memcpy(row, row - rowBytes, rowBytes);
      continue;
    }
    const std::uint8_t* top = v->bitmap.pixels + static_cast<std::size_t>(maps.rows.first[k]) * v->bitmap.rowBytes;
    const std::uint32_t blockRows = rowBlocks ? maps.rows.count[k] : 1;
    for (std::int32_t j = 0; j < dw; ++j) {
      ReducePixel(*v, top, maps.columns.first[j], maps.columns.count[j], blockRows, row, dw, j, blackApart, work);
    }
  }
  c->memory.UnlockFree(workHandle);
  Rewrite(v, out, dh, dw);
  return 0;
}

std::uint16_t SplitRgbRows(RenderContext* c, StretchView* v, std::uint8_t* out) {
  // The work buffer is sized by D: a corrupt piece larger than that is cut.
  const std::int32_t width = std::min<std::int32_t>(v->bitmap.width, Width(v->d));
  const std::int32_t rows = std::min<std::int32_t>(v->bitmap.rows, Height(v->d));
  if (width <= 0 || rows <= 0) return 0;
  const bool blackApart = KeepsBlackApart(c->rop3);
  for (std::int32_t r = 0; r < rows; ++r) {
    const std::uint8_t* p = v->bitmap.pixels + static_cast<std::size_t>(r) * v->bitmap.rowBytes;
    std::uint8_t* row = out + static_cast<std::size_t>(r) * 3 * width;
    SplitBgrRow(p, static_cast<std::uint32_t>(width), row, row + width, row + 2 * width, blackApart);
  }
  Rewrite(v, out, rows, width);
  return 0;
}

}  // namespace bandmill
