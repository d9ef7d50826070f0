// The inner loops of enlarging a stretch piece: a stored 24-bit row split
// into the band's three planes, and a row of bytes spread over the
// destination columns by a column map. Both are chosen once per process for
// the processor's instruction set and give the same bytes on every one.
#pragma once

#include <cstdint>
#include <vector>

namespace bandmill {

// Splits `count` pixels of blue, green, red bytes into three planes. With
// `blackApart` a black pixel gets blue 1, so that black stays for the black
// pen only.
void SplitBgrRow(const std::uint8_t* bgr, std::uint32_t count, std::uint8_t* red, std::uint8_t* green,
                 std::uint8_t* blue, bool blackApart);

// Destination column j takes source byte first[j]; the map of an enlargement
// never steps by more than one source byte, so every 16 destination columns
// read from a window of at most 16 source bytes, which one byte shuffle
// spreads. Blocks whose window is wider (a map that is not an enlargement's)
// are copied byte by byte.
class ColumnSpread {
 public:
  explicit ColumnSpread(std::vector<std::uint32_t> first);

  // Bytes past the last source position that Apply may read (never uses):
  // the caller's source row must have that many readable bytes after it.
  static constexpr std::uint32_t kSourceSlack = 16;

  // out[j] = source[first[j]] for every destination column j.
  void Apply(const std::uint8_t* source, std::uint8_t* out) const;

  std::uint32_t Width() const { return static_cast<std::uint32_t>(first_.size()); }

 private:
  static constexpr std::uint32_t kWide = 0xFFFFFFFFu;  // a block copied byte by byte
  std::vector<std::uint32_t> first_;
  std::vector<std::uint32_t> window_;  // per block of 16: its first source byte, or kWide
  std::vector<std::uint8_t> shuffle_;  // per block of 16: each column's offset in the window
};

}  // namespace bandmill
