#include "printing/plugins/jobwrap/escape_table.h"

#include <algorithm>

#include "platform/base/byte_order.h"

namespace jobwrap {

std::optional<EscapeStruct> EscapeStruct::Parse(std::span<const std::uint8_t> block) {
  if (block.size() < kBytes) return std::nullopt;
  EscapeStruct table;
  for (int k = 0; k < kEntries; ++k) {
    const std::size_t at = 4 + 40 * static_cast<std::size_t>(k);
    Entry& e = table.entries[static_cast<std::size_t>(k)];
    e.length = lumaro::LoadLE16(block.data() + at);
    if (e.length > kEntryBytes) return std::nullopt;
    std::copy_n(block.data() + at + 2, kEntryBytes, e.bytes.begin());
  }
  return table;
}

std::uint16_t DayStamp(int year, int month, int dayOfMonth) {
  static constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  if (year < 1994 || month < 1 || month > 12) return 0;
  const long days = static_cast<long>(year - 1994) * 365 + kDaysBefore[month - 1] + dayOfMonth;
  return static_cast<std::uint16_t>(days);
}

}  // namespace jobwrap
