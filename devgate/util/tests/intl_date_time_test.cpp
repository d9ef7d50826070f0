// Dates and times in the regional settings, judged by written-out cases and
// by the C library's strftime for the pictures it can express.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "devgate/devgate_utils.h"
#include "devgate/tests/devgate_fixture.h"

namespace devgate::test {
namespace {

std::tm At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  std::time_t stamp = timegm(&t);  // fills the day of the week
  return *gmtime(&stamp);
}

class IntlDateTimeTest : public DevgateTest {
 protected:
  // Writes the settings of section "intl" and loads them with the library's names.
  void Settings(std::initializer_list<std::pair<const char*, const char*>> keys) {
    WriteProfileString("intl", nullptr, nullptr);
    for (const auto& [key, value] : keys) WriteProfileString("intl", key, value);
    InitIntlDateTime(GetModuleHandle("devgate.dll"), kIntlNamesBase);
  }
  static std::string Time(const std::tm& t, UINT flags) {
    char text[64];
    return FormatTimeStr(text, &t, flags);
  }
  static std::string Date(const std::tm& t, UINT flags) {
    char text[64];
    return FormatDateStr(text, &t, flags);
  }
};

TEST_F(IntlDateTimeTest, TimesByTheClockSettings) {
  struct Case {
    const char* i_time;
    const char* i_tlzero;
    const char* separator;
    int hour, minute, second;
    UINT flags;
    const char* text;
  } cases[] = {
      {"0", "1", ":", 13, 5, 9, 0, "01:05:09 pm"},
      {"0", "1", ":", 13, 5, 9, kTimeNoSeconds, "01:05 pm"},
      {"0", "1", ":", 13, 5, 9, kTime24Hour, "13:05:09"},
      {"0", "1", ":", 0, 30, 0, 0, "12:30:00 am"},
      {"0", "1", ":", 12, 0, 0, 0, "12:00:00 pm"},
      {"0", "0", ":", 9, 7, 5, 0, "9:07:05 am"},
      {"1", "0", ".", 9, 7, 5, kTimeNoSeconds, "9.07"},
      {"1", "1", ":", 23, 59, 59, 0, "23:59:59"},
  };
  for (const auto& c : cases) {
    Settings({{"iTime", c.i_time}, {"iTLzero", c.i_tlzero}, {"sTime", c.separator}});
    EXPECT_EQ(Time(At(2001, 1, 5, c.hour, c.minute, c.second), c.flags), c.text) << c.text;
  }
  Settings({{"s1159", "vorm"}, {"s2359", "nachmittags"}});
  EXPECT_EQ(Time(At(2001, 1, 5, 15, 0, 0), kTimeNoSeconds), "03:00 nach") << "suffixes keep four characters";
}

TEST_F(IntlDateTimeTest, ShortDatesByThePicture) {
  struct Case {
    const char* picture;
    const char* text;
  } cases[] = {
      {"dd.MM.yyyy", "05.01.2001"}, {"M/d/yy", "1/5/01"},   {"yyyy-MM-dd", "2001-01-05"},
      {"MM/dd/yy", "01/05/01"},     {"d%M%yy", "5%1%01"},   {"dd/yy", "05/1/01"},
      {"yy MMdd", "01d01d05"},
  };
  for (const auto& c : cases) {
    Settings({{"sShortDate", c.picture}});
    EXPECT_EQ(Date(At(2001, 1, 5), kDateShort), c.text) << c.picture;
  }
}

TEST_F(IntlDateTimeTest, LongDatesByThePicture) {
  struct Case {
    const char* picture;
    UINT flags;
    const char* text;
  } cases[] = {
      {"ddd', 'MMMM' 'dd', 'yyyy", 0, "Fri, January 05, 2001"},
      {"ddd', 'MMMM' 'dd', 'yyyy", kDateNoDayName, "January 05, 2001"},
      {"dd MMMM yyyy", 0, "05 January 2001"},
      {"dddd d. MMM yy", 0, "Friday 5. Jan 01"},
      {"yyyy'年'M'月'd'日'", 0, "2001年1月5日"},
      {"dddd", 0, "Fri, January 05, 2001"},
      {"dddd, ", 0, "Fri, January 05, 2001"},
  };
  for (const auto& c : cases) {
    Settings({{"sLongDate", c.picture}});
    EXPECT_EQ(Date(At(2001, 1, 5), c.flags), c.text) << c.picture;
  }
  Settings({});
  EXPECT_EQ(Date(At(2001, 1, 5), 0), "Fri, January 05, 2001") << "the default picture";
}

TEST_F(IntlDateTimeTest, AgreesWithStrftime) {
  Settings({{"s1159", "AM"}, {"s2359", "PM"}, {"sShortDate", "dd.MM.yyyy"}});
  for (int day = 0; day < 4000; day += 37) {
    std::tm t = At(1999, 12, 1, (day * 7) % 24, day % 60, (day * 3) % 60);
    std::time_t stamp = timegm(&t) + static_cast<std::time_t>(day) * 86400;
    t = *gmtime(&stamp);
    char expected[64];
    std::strftime(expected, sizeof expected, "%I:%M:%S %p", &t);
    EXPECT_EQ(Time(t, 0), expected);
    std::strftime(expected, sizeof expected, "%d.%m.%Y", &t);
    EXPECT_EQ(Date(t, kDateShort), expected);
    std::strftime(expected, sizeof expected, "%a, %B %d, %Y", &t);
    EXPECT_EQ(Date(t, 0), expected);
  }
}

TEST(PictureLettersTest, RunsAndLetters) {
  const char* picture = "MMMM' 'dd";
  EXPECT_STREQ(SkipPictureLetters(picture), "' 'dd");
  EXPECT_STREQ(SkipPictureLetters("dMy"), "My") << "a run is of one letter";
  EXPECT_STREQ(SkipPictureLetters("'x"), "'x");
  EXPECT_STREQ(FindPictureLetter("' 'dd"), "dd");
  EXPECT_STREQ(FindPictureLetter("'day'"), "day'") << "quotes are not considered";
  EXPECT_STREQ(FindPictureLetter("xyz"), "yz");
  EXPECT_STREQ(FindPictureLetter("abc"), "");
}

}  // namespace
}  // namespace devgate::test
