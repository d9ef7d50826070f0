// Byte tables for one-bit cells of whole factors.
#include "platform/imagekit/whole_cells.h"

#include <array>
#include <cstring>
#include <vector>

namespace lumaro::kit {

namespace {

// Table entries at most: a cell's rows of bytes sum to one entry.
constexpr int kMaxEntries = 4096;

// The pixels a source byte makes at a whole factor across, `per_byte` of
// them. Each of the byte's groups of kx bits is a digit of the byte's part
// of an entry: its first bit for the nearest pixel, else its set bits, base
// kx * ky + 1 so that the parts of a cell's ky rows add up to one entry.
template <class Pixel>
struct ByteTable {
  int per_byte = 0;
  std::array<std::uint16_t, 256> part{};
  std::vector<Pixel> pixels;  // entry * per_byte + cell
};

// False when the entries would be too many (the caller counts the cells).
template <class Pixel>
bool MakeTable(int kx, int ky, CellRule rule, bool one_is_black, const Pixel colours[256], ByteTable<Pixel>& t) {
  const bool nearest = rule == CellRule::kNearest;
  const int per_byte = 8 / kx, cell = kx * ky, base = nearest ? 2 : cell + 1;
  int entries = 1;
  for (int g = 0; g < per_byte; ++g)
    if ((entries *= base) > kMaxEntries) return false;
  t.per_byte = per_byte;
  for (int v = 0; v < 256; ++v) {
    int part = 0;
    for (int g = 0, weight = 1; g < per_byte; ++g, weight *= base) {
      int bits = (v >> (8 - kx * (g + 1))) & ((1 << kx) - 1);
      int digit = nearest ? bits >> (kx - 1) : __builtin_popcount(static_cast<unsigned>(bits));
      part += digit * weight;
    }
    t.part[static_cast<size_t>(v)] = static_cast<std::uint16_t>(part);
  }
  t.pixels.resize(static_cast<size_t>(entries) * per_byte);
  for (int e = 0; e < entries; ++e)
    for (int g = 0, rest = e; g < per_byte; ++g, rest /= base) {
      int ones = rest % base;
      std::uint8_t value = nearest ? ((ones == 1) == one_is_black ? 0 : 255)
                                   : CellValue(rule, one_is_black ? ones : cell - ones, cell);
      t.pixels[static_cast<size_t>(e) * per_byte + g] = colours[value];
    }
  return true;
}

// The source bytes of a row from bit `first_bit` on, realigned to a byte
// boundary into `buffer` when the bit is inside a byte. Bytes past the row's
// `row_bytes` read as zero: only cells inside the row are written.
const std::uint8_t* RowFrom(const std::uint8_t* row, int first_bit, int bytes, int row_bytes,
                            std::vector<std::uint8_t>& buffer) {
  const std::uint8_t* p = row + first_bit / 8;
  const int shift = first_bit & 7;
  if (shift == 0) return p;
  const int left = row_bytes - first_bit / 8;
  buffer.resize(static_cast<size_t>(bytes));
  for (int b = 0; b < bytes; ++b) {
    unsigned hi = b < left ? p[b] : 0u, lo = b + 1 < left ? p[b + 1] : 0u;
    buffer[static_cast<size_t>(b)] = static_cast<std::uint8_t>(hi << shift | lo >> (8 - shift));
  }
  return buffer.data();
}

// Cells [0, count) of a row from each byte's entry.
template <int kPerByte, class Pixel, class EntryOf>
void WriteRow(const ByteTable<Pixel>& t, int count, EntryOf entry_of, std::uint8_t* out) {
  constexpr size_t kBytes = kPerByte * sizeof(Pixel);
  const Pixel* pixels = t.pixels.data();
  const int whole = count / kPerByte;
  for (int b = 0; b < whole; ++b)
    std::memcpy(out + static_cast<size_t>(b) * kBytes, pixels + static_cast<size_t>(entry_of(b)) * kPerByte, kBytes);
  if (int rest = count - whole * kPerByte; rest > 0)
    std::memcpy(out + static_cast<size_t>(whole) * kBytes, pixels + static_cast<size_t>(entry_of(whole)) * kPerByte,
                static_cast<size_t>(rest) * sizeof(Pixel));
}

template <class Pixel, class EntryOf>
void WriteRowOf(const ByteTable<Pixel>& t, int count, EntryOf entry_of, std::uint8_t* out) {
  switch (t.per_byte) {
    case 8: return WriteRow<8>(t, count, entry_of, out);
    case 4: return WriteRow<4>(t, count, entry_of, out);
    case 2: return WriteRow<2>(t, count, entry_of, out);
    default: return WriteRow<1>(t, count, entry_of, out);
  }
}

// Buffers kept for the thread's next paint. Reached through a call: inside
// a shared library each use of a thread-local costs a lookup, which the
// loops must not pay per byte.
template <class Pixel>
struct Scratch {
  ByteTable<Pixel> table;
  std::vector<std::uint8_t> realigned;
  std::vector<std::uint32_t> entries;
};
template <class Pixel>
[[gnu::noinline]] Scratch<Pixel>& ThreadScratch() {
  thread_local Scratch<Pixel> scratch;
  return scratch;
}

template <class Pixel>
bool Cells(const BitSource& src, const CellArea& a, CellRule rule, const Pixel colours[256], std::uint8_t* first,
           std::ptrdiff_t stride) {
  if (a.dst_w > a.src_w || a.dst_h > a.src_h || a.src_w % a.dst_w != 0 || a.src_h % a.dst_h != 0) return false;
  const int kx = a.src_w / a.dst_w, ky = a.src_h / a.dst_h;
  if (kx != 1 && kx != 2 && kx != 4 && kx != 8) return false;
  if (rule != CellRule::kNearest && kx * ky > 255) return false;
  Scratch<Pixel>& scratch = ThreadScratch<Pixel>();
  ByteTable<Pixel>& table = scratch.table;
  std::vector<std::uint8_t>& realigned = scratch.realigned;
  if (!MakeTable(kx, ky, rule, src.one_is_black, colours, table)) return false;
  const std::uint16_t* part = table.part.data();
  const int first_bit = a.src_left + a.first_x * kx;
  const int bytes = (a.out_w + table.per_byte - 1) / table.per_byte;
  const int rows = rule == CellRule::kNearest ? 1 : ky;  // the nearest pixel is the cell's first
  scratch.entries.resize(static_cast<size_t>(bytes));
  std::uint32_t* entries = scratch.entries.data();
  for (int j = 0; j < a.out_h; ++j) {
    const std::uint8_t* top = src.bits + static_cast<std::ptrdiff_t>(a.src_top + (a.first_y + j) * ky) * src.stride;
    std::uint8_t* o = first + static_cast<std::ptrdiff_t>(j) * stride;
    const std::uint8_t* row = RowFrom(top, first_bit, bytes, src.row_bytes, realigned);
    if (rows == 1) {
      WriteRowOf(table, a.out_w, [&](int b) { return part[row[b]]; }, o);
      continue;
    }
    for (int b = 0; b < bytes; ++b) entries[b] = part[row[b]];
    for (int r = 1; r < rows; ++r) {
      row = RowFrom(top + static_cast<std::ptrdiff_t>(r) * src.stride, first_bit, bytes, src.row_bytes, realigned);
      for (int b = 0; b < bytes; ++b) entries[b] += part[row[b]];
    }
    WriteRowOf(table, a.out_w, [&](int b) { return entries[b]; }, o);
  }
  return true;
}

}  // namespace

bool WholeFactorCells(const BitSource& src, const CellArea& area, CellRule rule, const std::uint8_t colours[256],
                      std::uint8_t* first, std::ptrdiff_t stride) {
  return Cells(src, area, rule, colours, first, stride);
}

bool WholeFactorCells(const BitSource& src, const CellArea& area, CellRule rule, const std::uint32_t colours[256],
                      std::uint8_t* first, std::ptrdiff_t stride) {
  return Cells(src, area, rule, colours, first, stride);
}

}  // namespace lumaro::kit
