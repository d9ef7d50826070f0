// The text of a counter sample: the time, the device's counters and the
// block's, as one line of the counter log.
#include <algorithm>
#include <cstdio>
#include <string>

#include "devgate/dev/dev_counters.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

constexpr std::size_t kSampleTextLimit = 1010;
constexpr std::size_t kRecordEntries = 6;
constexpr std::size_t kRecordEntrySize = 10;

}  // namespace

std::string CounterSampleText(DWORD now, const std::uint8_t* record, std::size_t record_length,
                              const std::uint8_t* block) {
  std::string text;
  auto add = [&text](const char* format, unsigned long value) {
    char part[24];
    int n = std::snprintf(part, sizeof part, format, value);
    if (n <= 0) return;
    std::size_t room = kSampleTextLimit - text.size();
    text.append(part, std::min(room, static_cast<std::size_t>(n)));
  };
  add("%lu", now);
  if (record && record_length >= kRecordEntries) {
    // The entries begin after the list header; the device's count is held
    // to what the record can carry.
    auto count = static_cast<std::size_t>(static_cast<WORD>(lumaro::LoadLE16(record + 2)));
    std::size_t room = (record_length - kRecordEntries) / kRecordEntrySize;
    if (count > room) count = room;
    for (std::size_t i = 0; i < count; ++i)
      add(",%lu", lumaro::LoadLE32(record + kRecordEntries + i * kRecordEntrySize + 4));
  }
  for (std::size_t i = 0; i < 60; ++i) add(",%lu", lumaro::LoadLE32(block + 136 + 4 * i));
  return text;
}


}  // namespace devgate
