// The calendar picker: its arithmetic, the validation of its edits, browsing
// limits, the "intl" layouts, the painted month (geometry and colours) and
// clicks on it, with the root's clock pinned.
#include "uikit/widgetlib/calendar_dialog.h"
#include "uikit/widgetlib/tests/link_service_fixture.h"

namespace {

// Runs the calendar picker inside a host dialog and checks it through its controls' text,
// positions and pixels. The helpers work on the picker made by Open, so a test calls that first;
// profile settings are written before it, because the layout is checked right after creation.
// SetUp pins the clock, which fixes the day painted as today. Months count from 1 in Date and in
// the edit fields, but from 0 in the picker's arithmetic functions and in struct tm.
constexpr UINT kHost = 650;
constexpr UINT kCalendar = 600;
// Just the controls that the tests touch; the values belong to the run 600 to 622 handed to the
// picker's constructor below.
enum : int { kTitle = 601, kPrev = 602, kNext = 603, kArea = 604, kMonth = 606, kDay = 608, kYear = 610,
             kHour = 613, kMinute = 615, kAmPm = 616, kTimeSpin = 617, kSep1 = 618 };

// Publishes three of the picker's arithmetic functions so that the tests can call them without a
// window.
class CCalendarForTest : public CCalendarDialog {
 public:
  explicit CCalendarForTest(CWnd* parent)
      : CCalendarDialog(kCalendar, 600, 601, 602, 603, 604, 605, 606, 607, 608, 609, 610, 611, 612, 613, 614, 615,
                        616, 617, 618, 619, 620, 621, 622, parent, FALSE) {}
  using CCalendarDialog::DaysPerMonth;
  using CCalendarDialog::GetNumberOfDays;
  using CCalendarDialog::IsLeapYear;
};

// Converts to the offsets of struct tm: Date(2000, 2, 10) gives tm_year 100 and tm_mon 1. The
// weekday and day of the year stay 0, so do not read them from the result.
struct tm Date(int year, int month, int day, int hour = 9, int minute = 30) {
  struct tm t {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  return t;
}

class CalendarTest : public widgetlib::test::LinkServiceTest {
 protected:
  void SetUp() override {
    LinkServiceTest::SetUp();
    // 15 February 2000, 12:00, UTC.
    ASSERT_TRUE(lumaro::PinRootClock(950616000, 0));
  }
  // The host dialog and the picker in it.
  CCalendarForTest& Open() {
    // The host has to exist before the picker is created as its child. These are EXPECT checks
    // because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(host_.Create(kHost));
    calendar_ = std::make_unique<CCalendarForTest>(&host_);
    EXPECT_TRUE(calendar_->CreateCalendar());
    return *calendar_;
  }
  std::string Text(int id) { return TextOf(GetDlgItem(calendar_->m_hWnd, id)); }
  void Set(int id, const char* text) { SetDlgItemText(calendar_->m_hWnd, id, text); }
  void LeaveEdit(int id) {
    // Imitates the notification an edit sends on losing focus: id in the low word, code in the
    // high word, the edit's handle in lParam. Set alone changes the text without moving the focus.
    calendar_->SendMessage(WM_COMMAND, MAKELONG(id, EN_KILLFOCUS), GetDlgItem(calendar_->m_hWnd, id).Value());
  }
  RECT AreaRect() {
    RECT r{};
    GetWindowRect(GetDlgItem(calendar_->m_hWnd, kArea), &r);
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ScreenToClient(calendar_->m_hWnd, &a);
    ScreenToClient(calendar_->m_hWnd, &b);
    return RECT{a.x, a.y, b.x, b.y};
  }
  // Row 1 to 6 below the initials, column 0 to 6.
  RECT Cell(int row, int column) {
    // The area is split into seven rows, the initials and six weeks. Rows are measured from the
    // bottom, so pixels left over by the division end up at the top: a height of 100 gives rows of
    // 14, with row 6 in the last 14 pixels and 2 spare above the initials.
    RECT a = AreaRect();
    int w = (a.right - a.left) / 7, h = (a.bottom - a.top) / 7;
    return RECT{a.left + column * w, a.bottom - (7 - row) * h, a.left + (column + 1) * w, a.bottom - (6 - row) * h};
  }
  // Declared before calendar_ and so destroyed after it: the picker goes while its parent object
  // still exists.
  CDialog host_;
  std::unique_ptr<CCalendarForTest> calendar_;
};

TEST_F(CalendarTest, Arithmetic) {
  EXPECT_TRUE(CCalendarForTest::IsLeapYear(2000));
  EXPECT_FALSE(CCalendarForTest::IsLeapYear(2100));
  EXPECT_TRUE(CCalendarForTest::IsLeapYear(1996));
  EXPECT_FALSE(CCalendarForTest::IsLeapYear(0));
  EXPECT_EQ(CCalendarForTest::DaysPerMonth(1, 2000), 29);
  EXPECT_EQ(CCalendarForTest::DaysPerMonth(1, 1999), 28);
  // Months run from 0 to 11, so 12 is out of range and gives 0 days.
  EXPECT_EQ(CCalendarForTest::DaysPerMonth(12, 2000), 0);
  struct {
    int y, m, d, weekday;
  } days[] = {{2000, 0, 1, 6}, {1997, 0, 1, 3}, {2037, 11, 31, 4}, {2000, 2, 1, 3}, {1999, 2, 1, 1}};
  for (auto c : days) {
    // Weekdays count from Sunday as 0. The day number less one, modulo 7, gives the weekday: 1
    // January 2000 must give 6, a Saturday.
    EXPECT_EQ((CCalendarForTest::GetNumberOfDays(c.m, c.d, c.y) - 1) % 7, c.weekday) << c.y << "-" << c.m;
  }
  // The distance from 1 February to 1 March 2000 counts the leap day.
  EXPECT_EQ(CCalendarForTest::GetNumberOfDays(2, 1, 2000) - CCalendarForTest::GetNumberOfDays(1, 1, 2000), 29);
}

TEST_F(CalendarTest, EditsAreValidatedWhenLeft) {
  Open();
  // The temporary lives until the end of the full statement, so the pointer is valid for the whole
  // call but not after it.
  calendar_->SetDateAndTime(&*std::make_unique<struct tm>(Date(1999, 2, 10)));
  struct Case {
    int id;
    const char* typed;
    int other_id;
    const char* other;  // set first, e.g. the month
    const char* expected;
  };
  // The cases share one picker and are not reset between rows, so order matters: the first relies
  // on the year 1999 set above, when February has 28 days.
  const Case cases[] = {
      {kDay, "31", kMonth, "2", "28"},  {kDay, "0", kMonth, "3", "1"},   {kMonth, "13", kDay, "5", "12"},
      {kYear, "1990", kDay, "5", "1997"}, {kYear, "2040", kDay, "5", "2037"}, {kMinute, "75", kHour, "3", "00"},
      {kMinute, "5", kHour, "3", "05"},   {kHour, "0", kMinute, "1", "12"},  {kAmPm, "xx", kHour, "1", "AM"},
  };
  for (const auto& c : cases) {
    // The other field goes first because a limit can depend on it: 31 is cut to 28 only once the
    // month is February.
    Set(c.other_id, c.other);
    Set(c.id, c.typed);
    LeaveEdit(c.id);
    EXPECT_EQ(Text(c.id), c.expected) << c.id << " " << c.typed;
  }
  // 15 on a 12-hour clock is 3 PM.
  Set(kHour, "15");
  LeaveEdit(kHour);
  EXPECT_EQ(Text(kHour), "3");
  EXPECT_EQ(Text(kAmPm), "PM");
  // Noon and midnight.
  struct tm t {};
  Set(kHour, "12");
  Set(kAmPm, "pm");
  calendar_->GetDateAndTime(&t);
  EXPECT_EQ(t.tm_hour, 12);
  Set(kAmPm, "AM");
  calendar_->GetDateAndTime(&t);
  EXPECT_EQ(t.tm_hour, 0);
  // Out-of-range dates read back clamped.
  Set(kYear, "2050");
  Set(kMonth, "2");
  Set(kDay, "30");
  // No focus loss is sent here, so the limits must also hold on reading: 2050 becomes 2037, which
  // is no leap year, so 30 February becomes the 28th.
  calendar_->GetDateAndTime(&t);
  EXPECT_EQ(t.tm_year + 1900, 2037);
  EXPECT_EQ(t.tm_mday, 28);
  EXPECT_EQ(t.tm_wday, 6);  // 28 February 2037 is a Saturday
}

TEST_F(CalendarTest, BrowsingStopsAtTheYearLimits) {
  Open();
  struct tm first = Date(1997, 1, 5), last = Date(2037, 12, 5);
  calendar_->SetDateAndTime(&first);
  EXPECT_EQ(Text(kTitle), "January, 1997");
  lumaro::dialog::ClickDlgItem(calendar_->m_hWnd, kPrev);
  EXPECT_EQ(Text(kTitle), "January, 1997");
  lumaro::dialog::ClickDlgItem(calendar_->m_hWnd, kNext);
  EXPECT_EQ(Text(kTitle), "February, 1997");
  calendar_->SetDateAndTime(&last);
  // A step past December 2037 must change neither month nor year, just as a step before January
  // 1997 did above.
  lumaro::dialog::ClickDlgItem(calendar_->m_hWnd, kNext);
  EXPECT_EQ(Text(kTitle), "December, 2037");
  EXPECT_EQ(calendar_->m_nYear, 2037);
}

TEST_F(CalendarTest, InternationalSettings) {
  // Both settings must be in the profile before Open. With iTime at 1 the clock has 24 hours, so
  // the AM/PM field is hidden and the hour reads 23 instead of 11.
  WriteProfileString("intl", "iTime", "1");
  WriteProfileString("intl", "sDate", ".");
  Open();
  HWND ampm = GetDlgItem(calendar_->m_hWnd, kAmPm);
  EXPECT_FALSE(IsWindowVisible(ampm));
  EXPECT_EQ(Text(kSep1), ".");
  RECT minute{}, spin{};
  GetWindowRect(GetDlgItem(calendar_->m_hWnd, kMinute), &minute);
  GetWindowRect(GetDlgItem(calendar_->m_hWnd, kTimeSpin), &spin);
  // With AM/PM hidden, the spin stands directly after the minute edit, which is also the last item
  // to take the focus.
  EXPECT_EQ(spin.left, minute.right + 1);
  calendar_->SetFocusToLastItem();
  EXPECT_EQ(GetFocus(), GetDlgItem(calendar_->m_hWnd, kMinute));
  struct tm t = Date(2001, 3, 4, 23, 5);
  calendar_->SetDateAndTime(&t);
  EXPECT_EQ(Text(kHour), "23");
}

TEST_F(CalendarTest, DayFirstOrderSwapsMonthAndDay) {
  RECT month_before{}, day_before{};
  {
    Open();
    GetWindowRect(GetDlgItem(calendar_->m_hWnd, kMonth), &month_before);
    GetWindowRect(GetDlgItem(calendar_->m_hWnd, kDay), &day_before);
    // The picker is destroyed before its host, and the host's window too, so that Open can create
    // both again under the new setting.
    calendar_.reset();
    host_.DestroyWindow();
  }
  WriteProfileString("intl", "iDate", "1");
  Open();
  RECT month{}, day{};
  GetWindowRect(GetDlgItem(calendar_->m_hWnd, kMonth), &month);
  GetWindowRect(GetDlgItem(calendar_->m_hWnd, kDay), &day);
  // Reduces to day_before.left - month_before.left: the same distance with its sign turned. With
  // the month at 40 and the day at 70, the difference goes from -30 to -30 + 60 = 30.
  EXPECT_EQ(month.left - day.left, month_before.left - day_before.left + 2 * (day_before.left - month_before.left));
  EXPECT_EQ(day.left, month_before.left);
}

TEST_F(CalendarTest, PaintedMonthAndClicks) {
  Open();
  struct tm t = Date(2000, 2, 10);
  calendar_->SetDateAndTime(&t);
  lumaro::dialog::WriteWindowImage(host_.m_hWnd, std::string(::testing::TempDir()) + "/calendar.png");
  HDC dc = GetDC(calendar_->m_hWnd);
  // February 2000 starts on a Tuesday: the 10th is row 2, column 4; today,
  // the 15th, row 3, column 2; the 29th row 5, column 2.
  RECT selected = Cell(2, 4);
  // Sampled just inside the corner, where the selected cell shows its background.
  EXPECT_EQ(GetPixel(dc, selected.left + 2, selected.top + 2), GetSysColor(COLOR_HIGHLIGHT));
  RECT today = Cell(3, 2);
  // Today's cell has a sunken edge: shadow at the left and top, highlight at the right and bottom.
  EXPECT_EQ(GetPixel(dc, today.left, (today.top + today.bottom) / 2), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(GetPixel(dc, (today.left + today.right) / 2, today.top), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(GetPixel(dc, today.right - 1, (today.top + today.bottom) / 2), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(GetPixel(dc, (today.left + today.right) / 2, today.bottom - 1), GetSysColor(COLOR_BTNHIGHLIGHT));
  // Counts pixels in the text colour, leaving out a one-pixel rim so that a cell's edge is not
  // counted. Zero means no number was drawn.
  auto ink = [&](const RECT& cell) {
    int n = 0;
    for (int x = cell.left + 1; x < cell.right - 1; ++x)
      for (int y = cell.top + 1; y < cell.bottom - 1; ++y) n += GetPixel(dc, x, y) == GetSysColor(COLOR_WINDOWTEXT);
    return n;
  };
  EXPECT_GT(ink(Cell(5, 2)), 0);   // the 29th
  EXPECT_EQ(ink(Cell(5, 3)), 0);   // no 30th
  EXPECT_EQ(ink(Cell(1, 1)), 0);   // before the 1st
  ReleaseDC(calendar_->m_hWnd, dc);
  EXPECT_EQ(Text(kTitle), "February, 2000");

  // A click on the 24th (row 4, column 4) picks it; a click on a blank cell does nothing.
  RECT cell = Cell(4, 4);
  lumaro::dialog::Click(calendar_->m_hWnd, POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
  EXPECT_EQ(Text(kDay), "24");
  // The last cell of the sixth week lies past the 29th, so the click has no day to pick and the
  // 24th must remain.
  cell = Cell(6, 6);
  lumaro::dialog::Click(calendar_->m_hWnd, POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
  EXPECT_EQ(Text(kDay), "24");
}

TEST_F(CalendarTest, TimeSpinTogglesAmPmWithoutMoving) {
  Open();
  struct tm t = Date(2000, 2, 10, 9, 30);
  calendar_->SetDateAndTime(&t);
  // The field with the focus decides what the spin changes.
  SetFocus(GetDlgItem(calendar_->m_hWnd, kAmPm));
  HWND spin = GetDlgItem(calendar_->m_hWnd, kTimeSpin);
  // Kept to show that switching AM to PM leaves the spin's own position alone.
  LRESULT before = SendMessage(spin, UDM_GETPOS, 0, 0);
  lumaro::dialog::Click(spin);
  EXPECT_EQ(Text(kAmPm), "PM");
  EXPECT_EQ(SendMessage(spin, UDM_GETPOS, 0, 0), before);
  // On the minute edit the spin steps the minutes.
  SetFocus(GetDlgItem(calendar_->m_hWnd, kMinute));
  RECT r{};
  GetClientRect(spin, &r);
  // One pixel below the top edge is the upper arrow, so the minutes go up from 30 to 31.
  lumaro::dialog::Click(spin, POINT{r.right / 2, 1});
  EXPECT_EQ(Text(kMinute), "31");
}

}  // namespace
