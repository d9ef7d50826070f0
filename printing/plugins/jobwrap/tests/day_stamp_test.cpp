#include "printing/plugins/jobwrap/day_stamp.h"

#include <gtest/gtest.h>

namespace {

TEST(DayStamp, CountsThreeHundredSixtyFiveDayYears) {
  struct Case {
    int y, m, d;
    std::uint16_t day;
  };
  for (const Case& c : {Case{1994, 1, 1, 1}, Case{1994, 12, 31, 365}, Case{1993, 12, 31, 0},
                        Case{1995, 1, 1, 366}, Case{1996, 3, 1, 2 * 365 + 60},  // 29 February is not counted
                        Case{2026, 12, 27, 32 * 365 + 334 + 27}}) {
    EXPECT_EQ(jobwrap::DayStamp(c.y, c.m, c.d), c.day) << c.y << "-" << c.m << "-" << c.d;
  }
}

}  // namespace
