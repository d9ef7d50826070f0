// The cell texts of the lists as pure tables, with WIN.INI's "intl" set per
// case: durations, dates and times, the status texts.
#include <cstring>

#include "devgate/devgate_utils.h"
#include "fax/control/faxjournal/pages/fax_log_cells.h"
#include "fax/control/faxjournal/pages/fax_log_page_ids.h"
#include "fax/control/faxjournal/pages/tests/pages_fixture.h"

namespace faxjournal::test {
namespace {

using CellsTest = PagesTest;

// The other fields stay zero, so a case depends only on the time and the seconds it names.
FCLogEntry EntryAt(DWORD time, DWORD seconds) {
  FCLogEntry e{};
  e.time = time;
  e.connect_seconds = seconds;
  return e;
}

TEST_F(CellsTest, DurationsAreMinutesTheIntlSeparatorAndTwoDigitSeconds) {
  struct Case {
    const char* what;
    const char* separator;  // null: no sTime in WIN.INI
    DWORD seconds;
    const char* expected;
  };
  // Minutes are not carried into hours: 3601 seconds are 60 minutes and 1 second, so "60:01". The
  // seconds keep two digits even at zero.
  const Case cases[] = {
      {"no time", nullptr, 0, "0:00"},        {"under a minute", nullptr, 59, "0:59"},
      {"one minute", ":", 60, "1:00"},        {"an hour and a second", ":", 3601, "60:01"},
      {"a dot separator", ".", 3601, "60.01"}, {"a dot, no time", ".", 0, "0.00"},
  };
  for (const Case& c : cases) {
    // A null value removes the key from WIN.INI, so those cases check the separator used when none
    // is set, and do not inherit the one written by the case before.
    WriteProfileString("intl", "sTime", c.separator);
    EXPECT_EQ(CellText(EntryAt(0, c.seconds), kKindDuration), c.expected) << c.what;
  }
}

TEST_F(CellsTest, DatesAreTheShortDateAndTimeWithoutSeconds) {
  // 2001-03-04 13:05:59 UTC; the root's zone is UTC.
  constexpr DWORD kMoment = 983711159;
  struct Case {
    const char* what;
    const char* short_date;
    const char* time_separator;
    const char* twenty_four;
    const char* expected;
  };
  // The moment is 59 seconds past 13:05, so these texts also show that the seconds are dropped and
  // not rounded up to 13:06. The null cases remove the keys and expect a two-digit hour with "pm".
  const Case cases[] = {
      {"the defaults: hours with a leading zero", nullptr, nullptr, nullptr, "03/04/01 01:05 pm"},
      {"day first, 24 hours", "dd.MM.yyyy", ".", "1", "04.03.2001 13.05"},
      {"year first", "yyyy/M/d", ":", "1", "2001/3/4 13:05"},
  };
  for (const Case& c : cases) {
    WriteProfileString("intl", "sShortDate", c.short_date);
    WriteProfileString("intl", "sTime", c.time_separator);
    WriteProfileString("intl", "iTime", c.twenty_four);
    // Must follow the three writes, so that the date and time formats are set up from this case's
    // settings.
    InitIntlDateTimeStd(GetModuleHandle(nullptr), kDayNamesBase);
    EXPECT_EQ(CellText(EntryAt(kMoment, 0), kKindDate), c.expected) << c.what;
    // Time 0 means no due time and must give an empty cell, not the first day of 1970.
    EXPECT_EQ(CellText(EntryAt(0, 0), kKindDate), "") << c.what << ": a pending fax with no due time";
  }
}

TEST_F(CellsTest, EveryStatusCodeHasItsText) {
  struct Case {
    LONG status;
    BYTE colour;
    const char* expected;
  };
  // Colour changes only the completed text here: status 2 gains "(color)", while status 3 reads
  // the same with and without it. The codes 0, 14, 23 and -1 cover the gap inside the range and
  // the values outside it, which all read "Unknown".
  const Case cases[] = {
      {0, 0, "Unknown"},
      {1, 0, "Error"},
      {2, 0, "Completed"},
      {2, 1, "Completed (color)"},
      {3, 0, "Pending"},
      {3, 1, "Pending"},
      {4, 0, "Dialed"},
      {5, 0, "Sending"},
      {6, 0, "Receiving"},
      {7, 0, "Canceled"},
      {8, 0, "Error: Communication Error"},
      {9, 0, "Error: Exceeded redial attempts"},
      {10, 0, "Error: Busy"},
      {11, 0, "Error: No answer"},
      {12, 0, "Error: No dial tone"},
      {13, 0, "Error: Blacklisted"},
      {14, 0, "Unknown"},
      {15, 0, "No fax"},
      {16, 0, "Blocked"},
      {17, 0, "No document"},
      {18, 0, "Jammed"},
      {19, 0, "Cover opened"},
      {20, 0, "Memory full"},
      {21, 0, "Power Failure"},
      {22, 0, "Color Unsupported"},
      {23, 0, "Unknown"},
      {-1, 0, "Unknown"},
  };
  for (const Case& c : cases) {
    FCLogEntry e{};
    e.status = c.status;
    e.colour = c.colour;
    EXPECT_EQ(CellText(e, kKindStatus), c.expected) << "status " << c.status << " colour " << int{c.colour};
  }
}

TEST_F(CellsTest, TextsThatFillTheirFieldsStopAtTheField) {
  FCLogEntry e{};
  // The fields are filled to their last byte with no terminating null, so a reader that looked for
  // one would run on into the neighbouring field.
  std::memset(e.station, 'S', sizeof e.station);
  std::memset(e.fax_number, 'N', sizeof e.fax_number);
  std::memset(e.name, 'M', sizeof e.name);
  // Above the largest signed 32-bit value, 2147483647; printed as signed it would come out as
  // -294967296.
  e.pages = 4000000000u;
  EXPECT_EQ(CellText(e, kKindStationId), std::string(21, 'S'));
  EXPECT_EQ(CellText(e, kKindFaxNumber), std::string(51, 'N'));
  EXPECT_EQ(CellText(e, kKindName), std::string(80, 'M'));
  EXPECT_EQ(CellText(e, kKindPages), "4000000000");
}

}  // namespace
}  // namespace faxjournal::test
