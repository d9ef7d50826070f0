#include "platform/device/sim/pcl_rows.h"

#include <algorithm>
#include <cstddef>

namespace lumaro::device::sim::pcl {
namespace {

// Writes into the row and remembers a write past its end.
class RowWriter {
 public:
  explicit RowWriter(std::vector<std::uint8_t>& row) : row_(row) {}
  void Skip(std::size_t n) { at_ += n; }
  void Put(std::uint8_t b) {
    if (at_ < row_.size()) row_[at_] = b;
    else past_ = true;
    ++at_;
  }
  void Fill(std::uint8_t b, std::size_t n) {
    for (std::size_t k = 0; k < n && !past_; ++k) Put(b);
  }
  bool past() const { return past_; }

 private:
  std::vector<std::uint8_t>& row_;
  std::size_t at_ = 0;
  bool past_ = false;
};

// An offset or count extension of methods 3 and 9: bytes of 255 go on, the
// first other byte ends it.
std::size_t Extension(std::span<const std::uint8_t> d, std::size_t& i) {
  std::size_t v = 0;
  while (i < d.size()) {
    std::uint8_t b = d[i++];
    v += b;
    if (b != 255) break;
  }
  return v;
}

bool None(std::span<const std::uint8_t> d, RowWriter& w) {
  for (std::uint8_t b : d) {
    w.Put(b);
    if (w.past()) break;
  }
  return !w.past();
}

// Pairs of (repeat count - 1, byte); a last odd byte is dropped.
bool RunLength(std::span<const std::uint8_t> d, RowWriter& w) {
  for (std::size_t i = 0; i + 1 < d.size() && !w.past(); i += 2) w.Fill(d[i + 1], std::size_t{d[i]} + 1);
  return !w.past();
}

bool PackBits(std::span<const std::uint8_t> d, RowWriter& w) {
  std::size_t i = 0;
  while (i < d.size() && !w.past()) {
    int control = static_cast<std::int8_t>(d[i++]);
    if (control >= 0) {
      for (int k = 0; k <= control && i < d.size() && !w.past(); ++k) w.Put(d[i++]);
    } else if (control != -128 && i < d.size()) {
      w.Fill(d[i++], static_cast<std::size_t>(1 - control));
    }
  }
  return !w.past();
}

// Command byte: the count - 1 in the top three bits, the offset from the
// end of the last replacement in the low five (31: an extension follows).
bool DeltaRow(std::span<const std::uint8_t> d, RowWriter& w) {
  std::size_t i = 0;
  while (i < d.size() && !w.past()) {
    std::uint8_t command = d[i++];
    std::size_t count = (command >> 5) + 1u;
    std::size_t offset = command & 31u;
    if (offset == 31) offset += Extension(d, i);
    w.Skip(offset);
    for (std::size_t k = 0; k < count && i < d.size() && !w.past(); ++k) w.Put(d[i++]);
  }
  return !w.past();
}

// Command byte, bit 7 clear: literal bytes, offset in bits 6-3 (15:
// extended), count - 1 in bits 2-0 (7: extended). Bit 7 set: one byte
// repeated, offset in bits 6-5 (3: extended), count - 2 in bits 4-0 (31:
// extended).
bool ReplacementDelta(std::span<const std::uint8_t> d, RowWriter& w) {
  std::size_t i = 0;
  while (i < d.size() && !w.past()) {
    std::uint8_t command = d[i++];
    if (command & 0x80) {
      std::size_t offset = (command >> 5) & 3u;
      std::size_t count = (command & 31u) + 2u;
      if (offset == 3) offset += Extension(d, i);
      if ((command & 31u) == 31) count += Extension(d, i);
      if (i >= d.size()) break;
      std::uint8_t b = d[i++];
      w.Skip(offset);
      w.Fill(b, count);
    } else {
      std::size_t offset = (command >> 3) & 15u;
      std::size_t count = (command & 7u) + 1u;
      if (offset == 15) offset += Extension(d, i);
      if ((command & 7u) == 7) count += Extension(d, i);
      w.Skip(offset);
      for (std::size_t k = 0; k < count && i < d.size() && !w.past(); ++k) w.Put(d[i++]);
    }
  }
  return !w.past();
}

}  // namespace

bool DecodeRow(int method, std::span<const std::uint8_t> data, std::vector<std::uint8_t>& row) {
  RowWriter w(row);
  switch (method) {
    case 0: std::fill(row.begin(), row.end(), 0); return None(data, w);
    case 1: std::fill(row.begin(), row.end(), 0); return RunLength(data, w);
    case 2: std::fill(row.begin(), row.end(), 0); return PackBits(data, w);
    case 3: return DeltaRow(data, w);
    case 9: return ReplacementDelta(data, w);
    default: return false;
  }
}

}  // namespace lumaro::device::sim::pcl
