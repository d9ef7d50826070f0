#include "devsupport/usagecount/counter_layout.h"

#include "platform/base/byte_order.h"

namespace usagecount {

const CounterLayout* LayoutOf(long length) {
  if (length == static_cast<long>(kLongLayout.length)) return &kLongLayout;
  if (length == static_cast<long>(kShortLayout.length)) return &kShortLayout;
  return nullptr;
}

std::int32_t SignedByteSum(const std::uint8_t* data, long length) {
  std::uint32_t sum = 0;  // wraps as the 32-bit word it is stored in
  for (long i = 0; i < length; ++i) sum += static_cast<std::uint32_t>(static_cast<std::int8_t>(data[i]));
  return static_cast<std::int32_t>(sum);
}

bool AddToCounter(std::uint8_t* block, const CounterLayout& layout, unsigned index, std::int16_t amount) {
  if (index >= layout.counters) return false;
  std::uint8_t* word = block + 4 * (layout.first_counter + index);
  lumaro::StoreLE32(word, lumaro::LoadLE32(word) + static_cast<std::uint32_t>(static_cast<std::int32_t>(amount)));
  Seal(block, layout);
  return true;
}

void ClearPcCounters(std::uint8_t* block, const CounterLayout& layout) {
  for (std::size_t i = 0; i < layout.counters; ++i) lumaro::StoreLE32(block + 4 * (layout.first_counter + i), 0);
  Seal(block, layout);
}

void Seal(std::uint8_t* block, const CounterLayout& layout) {
  std::size_t at = 4 * layout.checksum_word;
  lumaro::StoreLE32(block + at, static_cast<std::uint32_t>(SignedByteSum(block, static_cast<long>(at))));
}

}  // namespace usagecount
