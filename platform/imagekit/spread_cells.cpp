// One-bit cells of any size by spreading rows to counts per pixel.
#include "platform/imagekit/spread_cells.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace lumaro::kit {

namespace {

static_assert(std::endian::native == std::endian::little, "a spread byte's first pixel is the word's low byte");

// Each byte value as eight bytes of 0 or 1, its first (high) bit first.
constexpr std::array<std::uint64_t, 256> kSpread = [] {
  std::array<std::uint64_t, 256> t{};
  for (unsigned v = 0; v < 256; ++v)
    for (unsigned g = 0; g < 8; ++g) t[v] |= static_cast<std::uint64_t>((v >> (7 - g)) & 1u) << (8 * g);
  return t;
}();

// A cell's rows: the band of output row `y`.
struct Band {
  int top;
  int rows;
};
Band BandOf(const CellArea& a, int y) {
  int64_t at = a.first_y + y;
  int y0 = a.src_top + static_cast<int>(at * a.src_h / a.dst_h);
  int y1 = std::max(y0 + 1, a.src_top + static_cast<int>((at + 1) * a.src_h / a.dst_h));
  return Band{y0, y1 - y0};
}

// The cells of an output row: cell i sums counts[x0[i] .. x1[i]).
struct Columns {
  const int* x0;
  const int* x1;
  int count;
  const std::uint8_t* counts;
};

// Each cell's count of black, its value by `value_of(width, black)`, and
// that value's colour. With `kInWord`, cells are at most 8 pixels wide and
// hold fewer than 256 black: the counts are read as one word (the buffer
// holds a word past its end), masked to the cell and added by a multiply,
// with no branch on the cell's width.
template <bool kInWord, class Pixel, class ValueOf>
void WriteCells(const Columns& c, const Pixel colours[256], std::uint8_t* out, ValueOf value_of) {
  for (int i = 0; i < c.count; ++i) {
    const std::uint8_t* n = c.counts + c.x0[i];
    const int w = c.x1[i] - c.x0[i];
    int black;
    if constexpr (kInWord) {
      std::uint64_t word;
      std::memcpy(&word, n, sizeof word);
      word &= ~std::uint64_t{0} >> (64 - 8 * w);
      black = static_cast<int>((word * 0x0101010101010101ull) >> 56);
    } else {
      black = n[0];
      for (int k = 1; k < w; ++k) black += n[k];
    }
    const std::uint8_t value = static_cast<std::uint8_t>(value_of(w, black));
    std::memcpy(out + static_cast<size_t>(i) * sizeof(Pixel), &colours[value], sizeof(Pixel));
  }
}

template <class Pixel, class ValueOf>
void WriteCells(bool in_word, const Columns& c, const Pixel colours[256], std::uint8_t* out, ValueOf value_of) {
  if (in_word) WriteCells<true>(c, colours, out, value_of);
  else WriteCells<false>(c, colours, out, value_of);
}

// Black where any count of the cell is: with cells of at most 8 pixels a
// masked word tells, with no sum.
template <class Pixel>
void WriteAnyBlack(bool in_word, const Columns& c, const Pixel colours[256], std::uint8_t* out) {
  if (!in_word) return WriteCells<false>(c, colours, out, [](int, int black) { return black ? 0 : 255; });
  const Pixel black = colours[0], white = colours[255];
  for (int i = 0; i < c.count; ++i) {
    std::uint64_t word;
    std::memcpy(&word, c.counts + c.x0[i], sizeof word);
    const bool any = (word & (~std::uint64_t{0} >> (64 - 8 * (c.x1[i] - c.x0[i])))) != 0;
    std::memcpy(out + static_cast<size_t>(i) * sizeof(Pixel), any ? &black : &white, sizeof(Pixel));
  }
}

// The nearest pixel of each cell: its first count alone.
template <class Pixel>
void WriteNearest(const Columns& c, const Pixel colours[256], std::uint8_t* out) {
  const Pixel black = colours[0], white = colours[255];
  for (int i = 0; i < c.count; ++i)
    std::memcpy(out + static_cast<size_t>(i) * sizeof(Pixel), c.counts[c.x0[i]] ? &black : &white, sizeof(Pixel));
}

// Buffers kept for the thread's next paint (reached through a call, as
// thread-locals of a shared library cost a lookup at each use).
struct Scratch {
  std::vector<int> x0, x1;
  std::vector<std::uint64_t> counts;  // eight pixels' counts a word
  std::vector<std::uint8_t> folded;
  std::vector<std::vector<std::vector<std::uint8_t>>> grey_of;  // [rows][width - min width][black]
};
[[gnu::noinline]] Scratch& ThreadScratch() {
  thread_local Scratch scratch;
  return scratch;
}

template <class Pixel>
bool Cells(const BitSource& src, const CellArea& a, CellRule rule, const Pixel colours[256], std::uint8_t* first,
           std::ptrdiff_t stride) {
  if (a.out_w <= 0 || a.out_h <= 0) return true;
  const int max_rows = (a.src_h + a.dst_h - 1) / a.dst_h + 1;
  if (rule != CellRule::kNearest && max_rows > 255) return false;
  Scratch& s = ThreadScratch();
  s.x0.resize(static_cast<size_t>(a.out_w));
  s.x1.resize(static_cast<size_t>(a.out_w));
  int* x0 = s.x0.data();
  int* x1 = s.x1.data();
  for (int i = 0; i < a.out_w; ++i) {
    int64_t x = a.first_x + i;
    x0[i] = a.src_left + static_cast<int>(x * a.src_w / a.dst_w);
    x1[i] = std::max(x0[i] + 1, a.src_left + static_cast<int>((x + 1) * a.src_w / a.dst_w));
  }
  int min_width = x1[0] - x0[0], max_width = min_width;
  for (int i = 0; i < a.out_w; ++i) min_width = std::min(min_width, x1[i] - x0[i]), max_width = std::max(max_width, x1[i] - x0[i]);
  // The source bytes the cells read; counts[k] holds pixel from_byte * 8 + k.
  const int from_byte = x0[0] >> 3;
  const int to_byte = std::min(src.row_bytes, (x1[a.out_w - 1] + 7) >> 3);
  const int words = to_byte - from_byte;
  // Columns from here on count from the first byte's first pixel.
  for (int i = 0; i < a.out_w; ++i) x0[i] -= from_byte * 8, x1[i] -= from_byte * 8;
  s.counts.assign(static_cast<size_t>(words) + 1, 0);
  s.folded.resize(static_cast<size_t>(src.row_bytes));
  std::uint64_t* counts = s.counts.data();
  const auto* count_of = reinterpret_cast<const std::uint8_t*>(counts);
  const std::uint8_t flip = src.one_is_black ? 0 : 0xFF;  // black bits as ones
  if (rule == CellRule::kWhiteFraction) {
    s.grey_of.assign(static_cast<size_t>(max_rows) + 1, {});
  }
  for (int j = 0; j < a.out_h; ++j) {
    const Band band = BandOf(a, j);
    const std::uint8_t* top = src.bits + static_cast<std::ptrdiff_t>(band.top) * src.stride;
    // The rows that count: the first alone for the nearest pixel, the band
    // folded into one where any black makes the cell black.
    const std::uint8_t* row = top;
    int rows = band.rows;
    if (rule == CellRule::kNearest) {
      rows = 1;
    } else if (rule == CellRule::kAnyBlack) {
      std::uint8_t* folded = s.folded.data();
      std::memcpy(folded + from_byte, top + from_byte, static_cast<size_t>(words));
      const std::uint8_t* next = top;
      for (int r = 1; r < band.rows; ++r) {
        next += src.stride;
        if (src.one_is_black)
          for (int k = from_byte; k < to_byte; ++k) folded[k] |= next[k];
        else
          for (int k = from_byte; k < to_byte; ++k) folded[k] &= next[k];
      }
      row = folded;
      rows = 1;
    }
    for (int k = 0; k < words; ++k) counts[k] = kSpread[static_cast<std::uint8_t>(row[from_byte + k] ^ flip)];
    for (int r = 1; r < rows; ++r) {
      row += src.stride;
      for (int k = 0; k < words; ++k) counts[k] += kSpread[static_cast<std::uint8_t>(row[from_byte + k] ^ flip)];
    }
    // Each cell's count of black, then its value and colour.
    std::vector<std::vector<std::uint8_t>>* greys = nullptr;
    if (rule == CellRule::kWhiteFraction) {
      greys = &s.grey_of[static_cast<size_t>(band.rows)];
      if (greys->empty()) {
        greys->resize(static_cast<size_t>(max_width - min_width + 1));
        for (int w = min_width; w <= max_width; ++w) {
          const int cell = w * band.rows;
          std::vector<std::uint8_t>& t = (*greys)[static_cast<size_t>(w - min_width)];
          t.resize(static_cast<size_t>(cell) + 1);
          for (int k = 0; k <= cell; ++k) t[static_cast<size_t>(k)] = CellValue(CellRule::kWhiteFraction, k, cell);
        }
      }
    }
    std::uint8_t* o = first + static_cast<std::ptrdiff_t>(j) * stride;
    const Columns columns{x0, x1, a.out_w, count_of};
    const bool in_word = max_width <= 8 && max_width * rows < 256;
    switch (rule) {
      case CellRule::kNearest:
        WriteNearest(columns, colours, o);
        break;
      case CellRule::kAnyBlack:
        WriteAnyBlack(in_word, columns, colours, o);
        break;
      case CellRule::kWhiteFraction:
        WriteCells(in_word, columns, colours, o, [&](int w, int black) {
          return (*greys)[static_cast<size_t>(w - min_width)][static_cast<size_t>(black)];
        });
        break;
      default:
        WriteCells(in_word, columns, colours, o, [&](int w, int black) { return CellValue(rule, black, w * rows); });
        break;
    }
  }
  return true;
}

}  // namespace

template <class Pixel>
bool SpreadCells(const BitSource& src, const CellArea& area, CellRule rule, const Pixel colours[256],
                 std::uint8_t* first, std::ptrdiff_t stride) {
  return Cells(src, area, rule, colours, first, stride);
}
template bool SpreadCells(const BitSource&, const CellArea&, CellRule, const std::uint8_t[256], std::uint8_t*,
                          std::ptrdiff_t);
template bool SpreadCells(const BitSource&, const CellArea&, CellRule, const std::uint32_t[256], std::uint8_t*,
                          std::ptrdiff_t);

}  // namespace lumaro::kit
