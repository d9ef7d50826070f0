// The two layouts of the counter block and the edits made to a block in
// memory: adding to a counter, clearing the PC counters, sealing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace usagecount {

struct CounterLayout {
  std::size_t length;         // bytes of the block
  std::size_t first_counter;  // word of counter 0
  std::size_t counters;       // PC counters
  std::size_t checksum_word;  // its checksum covers the bytes before it
};

inline constexpr CounterLayout kLongLayout = {400, 34, 60, 99};
inline constexpr CounterLayout kShortLayout = {200, 4, 40, 49};

// The layout of a block of `length` bytes; null for any other length.
const CounterLayout* LayoutOf(long length);

std::int32_t SignedByteSum(const std::uint8_t* data, long length);
// Adds `amount` to counter `index` (wrapping) and seals; false, with the
// block unchanged, when the layout has no such counter.
bool AddToCounter(std::uint8_t* block, const CounterLayout& layout, unsigned index, std::int16_t amount);
void ClearPcCounters(std::uint8_t* block, const CounterLayout& layout);
// Stores the checksum of the bytes before the checksum word in it.
void Seal(std::uint8_t* block, const CounterLayout& layout);

}  // namespace usagecount
