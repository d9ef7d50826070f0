#include "printing/plugins/jobwrap/escape_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/byte_order.h"

namespace jobwrap {
namespace {

TEST(EscapeTable, ReadsEntriesAtTheirOffsets) {
  std::vector<std::uint8_t> block(EscapeStruct::kBytes, 0xEE);
  for (int k = 0; k < EscapeStruct::kEntries; ++k) {
    std::uint8_t* e = block.data() + 4 + 40 * k;
    lumaro::StoreLE16(e, static_cast<std::uint16_t>(k % 3));
    for (int i = 0; i < 38; ++i) e[2 + i] = static_cast<std::uint8_t>(k);
  }
  auto table = EscapeStruct::Parse(block);
  ASSERT_TRUE(table);
  EXPECT_EQ((*table)[0].data().size(), 0u);
  EXPECT_EQ((*table)[4].data().size(), 1u);
  EXPECT_EQ((*table)[4].data()[0], 4);
  EXPECT_EQ((*table)[54].data().size(), 0u);
  EXPECT_EQ((*table)[53].data().size(), 2u);

  lumaro::StoreLE16(block.data() + 4 + 40 * 9, 39);  // longer than an entry holds
  EXPECT_FALSE(EscapeStruct::Parse(block));
  block.resize(EscapeStruct::kBytes - 1);
  EXPECT_FALSE(EscapeStruct::Parse(block));
}

TEST(EscapeTable, DayStampCountsThreeHundredSixtyFiveDayYears) {
  struct Case {
    int y, m, d;
    std::uint16_t day;
  };
  for (const Case& c : {Case{1994, 1, 1, 1}, Case{1994, 12, 31, 365}, Case{1993, 12, 31, 0},
                        Case{1995, 1, 1, 366}, Case{1996, 3, 1, 2 * 365 + 60},  // 29 February is not counted
                        Case{2026, 12, 27, 32 * 365 + 334 + 27}}) {
    EXPECT_EQ(DayStamp(c.y, c.m, c.d), c.day) << c.y << "-" << c.m << "-" << c.d;
  }
}

}  // namespace
}  // namespace jobwrap
