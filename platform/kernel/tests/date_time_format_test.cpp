// Dates and times in the locale's formats, on the root clock.
#include <gtest/gtest.h>

#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

class DateTimeFormatTest : public lumaro::test::RootedTest {};

// Formats with a buffer large enough for these cases. A failed call gives "<failed>", so it shows
// up as a plain mismatch in the comparison.
std::string Date(DWORD flags, const SYSTEMTIME* t, const char* format) {
  char out[64] = "";
  return GetDateFormat(LOCALE_SYSTEM_DEFAULT, flags, t, format, out, sizeof out) ? out : "<failed>";
}

std::string Time(DWORD flags, const SYSTEMTIME* t, const char* format) {
  char out[64] = "";
  return GetTimeFormat(LOCALE_SYSTEM_DEFAULT, flags, t, format, out, sizeof out) ? out : "<failed>";
}

TEST_F(DateTimeFormatTest, PicturesFollowTheWindowsLetters) {
  // The third field is the day of the week, given as 0 for Sunday. The pictures below still expect
  // Tuesday, so the name must be worked out from the date.
  const SYSTEMTIME t{2024, 3, 0, 5, 14, 7, 9, 0};  // Tuesday, 5 March 2024, 14:07:09
  struct Case {
    const char* format;
    const char* date;
  } dates[] = {
      {"M/d/yyyy", "3/5/2024"},
      {"MM/dd/yy", "03/05/24"},
      {"dddd, MMMM dd, yyyy", "Tuesday, March 05, 2024"},
      {"ddd d MMM y", "Tue 5 Mar 4"},
      {"'Day' d 'of ''the'' month'", "Day 5 of 'the' month"},
  };
  // A single y gives the last digit of the year without a leading zero, and two quotes inside
  // quoted text stand for one.
  for (const auto& c : dates) EXPECT_EQ(Date(0, &t, c.format), c.date) << c.format;
  struct TimeCase {
    DWORD flags;
    const char* format;
    const char* time;
  } times[] = {
      {0, "h:mm:ss tt", "2:07:09 PM"},
      {0, "HH:mm", "14:07"},
      {0, "hh t", "02 P"},
      {TIME_NOSECONDS, "h:mm:ss tt", "2:07 PM"},
      {TIME_NOMINUTESORSECONDS, "h:mm:ss tt", "2 PM"},
      {TIME_FORCE24HOURFORMAT, "h:mm:ss tt", "14:07:09 "},
  };
  // Leaving out seconds or minutes also drops the separator before them. The 24-hour flag empties
  // the tt mark but keeps the space before it.
  for (const auto& c : times) EXPECT_EQ(Time(c.flags, &t, c.format), c.time) << c.format << " " << c.flags;
}

TEST_F(DateTimeFormatTest, TheSystemFormatsIgnoreTheUsersUnlessAsked) {
  ASSERT_TRUE(lumaro::PinRootClock(1709647629, 0));  // 2024-03-05 14:07:09 UTC
  // These stand for the user's own choice. Flags of 0 follow them, and LOCALE_NOUSEROVERRIDE goes
  // back to the system's formats.
  WriteProfileString("intl", "sShortDate", "yyyy-MM-dd");
  WriteProfileString("intl", "sTimeFormat", "HH.mm");
  EXPECT_EQ(Date(LOCALE_NOUSEROVERRIDE, nullptr, nullptr), "3/5/2024");
  EXPECT_EQ(Time(LOCALE_NOUSEROVERRIDE, nullptr, nullptr), "2:07:09 PM");
  EXPECT_EQ(Date(0, nullptr, nullptr), "2024-03-05");
  EXPECT_EQ(Time(0, nullptr, nullptr), "14.07");
  EXPECT_EQ(Date(LOCALE_NOUSEROVERRIDE | DATE_LONGDATE, nullptr, nullptr), "Tuesday, March 05, 2024");
}

TEST_F(DateTimeFormatTest, BufferSizesAndBadDates) {
  const SYSTEMTIME t{2024, 12, 0, 31, 0, 0, 0, 0};
  char out[9];
  // Size 0 asks for the length: "12/31/2024" has 10 characters, and the terminator makes 11, two
  // more than `out` holds.
  EXPECT_EQ(GetDateFormat(0, 0, &t, "M/d/yyyy", nullptr, 0), 11);
  EXPECT_EQ(GetDateFormat(0, 0, &t, "M/d/yyyy", out, sizeof out), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  // The two-digit year makes 8 characters and a terminator, which fills the 9 bytes exactly.
  EXPECT_EQ(GetDateFormat(0, 0, &t, "M/d/yy", out, sizeof out), 9);
  EXPECT_STREQ(out, "12/31/24");
  // Month 13 spoils the date and hour 25 the time, so one value serves both calls.
  const SYSTEMTIME bad{2024, 13, 0, 1, 25, 0, 0, 0};
  EXPECT_EQ(GetDateFormat(0, 0, &bad, nullptr, out, sizeof out), 0);
  EXPECT_EQ(GetTimeFormat(0, 0, &bad, nullptr, out, sizeof out), 0);
}

}  // namespace
