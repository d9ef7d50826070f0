// The counter sample text built from the device's counters record (the list
// the counters upload brings) and the counters block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devgate/dev/dev_counters.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

// A counters record: the list header announcing `count`, then 10-byte
// entries whose value sits at the entry's byte 4.
std::vector<std::uint8_t> Record(std::uint16_t count, const std::vector<DWORD>& values) {
  std::vector<std::uint8_t> record(6 + 10 * values.size(), 0);
  record[0] = 2;
  lumaro::StoreLE16(record.data() + 2, count);
  lumaro::StoreLE16(record.data() + 4, 10);
  for (std::size_t i = 0; i < values.size(); ++i) {
    lumaro::StoreLE16(record.data() + 6 + 10 * i, static_cast<WORD>(i));
    lumaro::StoreLE32(record.data() + 6 + 10 * i + 4, values[i]);
  }
  return record;
}

std::string Zeros(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += ",0";
  return text;
}

TEST(CounterTextTest, TheDevicesEntriesComeFromByteSixThenTheBlocksCounters) {
  std::uint8_t block[400] = {};
  lumaro::StoreLE32(block + 136, 5);        // counter 0
  lumaro::StoreLE32(block + 136 + 236, 9);  // counter 59
  struct Case {
    const char* what;
    std::vector<std::uint8_t> record;
    std::string expected;
  } cases[] = {
      {"two entries", Record(2, {7, 8}), "100,7,8,5" + Zeros(58) + ",9"},
      {"more announced than sent: held to the record", Record(40, {7, 8}), "100,7,8,5" + Zeros(58) + ",9"},
      {"fewer announced than sent", Record(1, {7, 8}), "100,7,5" + Zeros(58) + ",9"},
      {"a record shorter than its header", {2, 0, 1}, "100,5" + Zeros(58) + ",9"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CounterSampleText(100, c.record.data(), c.record.size(), block), c.expected) << c.what;
  EXPECT_EQ(CounterSampleText(100, nullptr, 0, block), "100,5" + Zeros(58) + ",9") << "no record";
}

TEST(CounterTextTest, TheTextStopsAt1010Characters) {
  std::uint8_t block[400];
  for (int i = 0; i < 60; ++i) lumaro::StoreLE32(block + 136 + 4 * i, 4000000000u);
  // Eleven characters a value with its comma: the 60 counters alone make
  // 660, so 40 device entries more pass the limit.
  std::vector<std::uint8_t> record = Record(40, std::vector<DWORD>(40, 4294967295u));
  std::string text = CounterSampleText(4294967295u, record.data(), record.size(), block);
  ASSERT_EQ(text.size(), 1010u);
  EXPECT_EQ(text.substr(0, 21), "4294967295,4294967295");
  EXPECT_EQ(text.substr(10 + 40 * 11, 11), ",4000000000") << "the block's first counter after the entries";
  // 1010 = 10 + 440 + 50 x 11 + 10: the 51st counter is cut after 10 characters.
  EXPECT_EQ(text.substr(1000), ",400000000");
}

}  // namespace
}  // namespace devgate
