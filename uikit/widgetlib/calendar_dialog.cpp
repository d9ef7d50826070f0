/*
 * Lets the user pick a date and time through edits, two spin controls and a month grid painted on
 * the dialog. The edits hold the choice: GetDateAndTime reads them back, and SetDateAndTime fills
 * them. m_nMonth and m_nYear are the page the grid shows; the arrow buttons turn it without
 * touching the edits, while a valid change in a date edit makes the page follow through EN_CHANGE.
 * Months are zero-based inside and one-based in the edits, and m_tmHeld keeps the full year,
 * unlike a normal tm. OnInitDialog must read the locale settings before it fills the edits,
 * because the hour is shown differently in 24-hour form.
 */
#include "uikit/widgetlib/calendar_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kFirstYear = 1997;
constexpr int kLastYear = 2037;
// The first of twelve consecutive string ids; PaintMonth adds the zero-based month, so December is
// 12809.
constexpr UINT kMonthNames = 12798;
constexpr UINT kWeekdayInitials = 12822;
// February has 28 here; DaysPerMonth and GetNumberOfDays add the leap day themselves.
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Converts to the parent's client coordinates, which SetWindowPos expects for a child.
RECT RectInParent(HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  POINT a{r.left, r.top}, b{r.right, r.bottom};
  HWND parent = GetParent(child);
  ScreenToClient(parent, &a);
  ScreenToClient(parent, &b);
  return RECT{a.x, a.y, b.x, b.y};
}

void MoveTo(HWND hwnd, int x, int y) {
  RECT r = RectInParent(hwnd);
  // Size and z-order stay the same, and with the z-order the dialog's tab order.
  SetWindowPos(hwnd, HWND(), x, y, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Line(HDC dc, int left, int top, int right, int bottom, int color) {
  RECT r{left, top, right, bottom};
  FillRect(dc, &r, GetSysColorBrush(color));
}

}  // namespace

BEGIN_MESSAGE_MAP(CCalendarDialog, CVorneDialog)
  ON_WM_PAINT()
  ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDown)
  ON_MESSAGE(WM_HELP, OnContextHelp)
END_MESSAGE_MAP()

CCalendarDialog::CCalendarDialog(UINT template_id, UINT caption, UINT month_title, UINT prev_month, UINT next_month,
                                 UINT calendar_area, UINT month_companion, UINT month_edit, UINT day_companion,
                                 UINT day_edit, UINT year_companion, UINT year_edit, UINT date_spin, UINT unused13,
                                 UINT hour_edit, UINT unused15, UINT minute_edit, UINT ampm_edit, UINT time_spin,
                                 UINT date_separator1, UINT date_separator2, UINT time_separator, UINT unused22,
                                 UINT unused23, CWnd* parent, BOOL normalize_font)
    : CVorneDialog(template_id, 0, 0, 0, nullptr, parent, normalize_font, TRUE),
      m_nCalendarTemplateID(template_id),
      m_nControlID{caption,    month_title,  prev_month,   next_month,     calendar_area,   month_companion,
                   month_edit, day_companion, day_edit,    year_companion, year_edit,       date_spin,
                   unused13,   hour_edit,     unused15,    minute_edit,    ampm_edit,       time_spin,
                   date_separator1, date_separator2, time_separator, unused22, unused23},
      m_pParent(parent) {
  // Until the caller sets one, the picker holds today, clamped to its years.
  int month = 0, day = 1, year = kFirstYear;
  GetCurrentDate(&month, &day, &year);
  year = std::clamp(year, kFirstYear, kLastYear);
  m_tmHeld.tm_mon = month;
  // Clamping the year can shorten the month: 29 February 2040 becomes year 2037, where the day
  // must drop to 28.
  m_tmHeld.tm_mday = std::min(day, DaysPerMonth(month, year));
  m_tmHeld.tm_year = year;
  m_tmHeld.tm_hour = 12;
  // A negative value lets mktime work out daylight saving time itself.
  m_tmHeld.tm_isdst = -1;
  m_nMonth = month;
  m_nYear = year;
}

CCalendarDialog::~CCalendarDialog() = default;

BOOL CCalendarDialog::IsLeapYear(int year) {
  // 2000 is a leap year and 2100 is not. Year 0, which ItemNumber gives for an unreadable edit, is
  // not one either.
  return year > 0 && (year % 400 == 0 || (year % 4 == 0 && year % 100 != 0));
}

int CCalendarDialog::DaysPerMonth(int month, int year) {
  // A month outside 0 to 11 has no days.
  if (month < 0 || month > 11) return 0;
  if (month == 1 && IsLeapYear(year)) return 29;
  return kMonthDays[month];
}

// Gives a running day number whose remainder (n - 1) % 7 is the weekday with Sunday as 0. For 1
// January 1997: 365 * 1997 = 728905, plus 499 - 19 + 4 = 484 leap days of earlier years, plus 1,
// is 729390; 729389 % 7 = 3, a Wednesday.
long CCalendarDialog::GetNumberOfDays(int month, int day, int year) {
  long days = 365L * year;
  if (year >= 1) days += (year - 1) / 4 - (year - 1) / 100 + (year - 1) / 400;
  for (int m = 0; m < month && m < 12; ++m) days += kMonthDays[m];
  days += day;
  // The current year's own leap day counts only from March on.
  if (month > 1 && IsLeapYear(year)) ++days;
  return days;
}

void CCalendarDialog::GetCurrentDate(int* month, int* day, int* year) {
  std::time_t now = lumaro::crt::time(nullptr);
  std::tm* t = lumaro::crt::localtime(&now);
  // On failure the outputs stay untouched, so callers set them to usable values first.
  if (!t) return;
  *month = t->tm_mon;
  *day = t->tm_mday;
  *year = t->tm_year + 1900;
}

BOOL CCalendarDialog::CreateCalendar() { return Create(m_nCalendarTemplateID, m_pParent); }

// Nothing is exchanged here; values pass through ItemNumber and SetItemNumber.
void CCalendarDialog::DoDataExchange(CDataExchange*) {}

int CCalendarDialog::ItemNumber(Control c) const {
  BOOL ok = FALSE;
  int v = static_cast<int>(GetDlgItemInt(m_hWnd, static_cast<int>(m_nControlID[c]), &ok, TRUE));
  // Empty or non-numeric text reads as 0, which lies below the lowest month, day and year and so
  // is caught by their range checks.
  return ok ? v : 0;
}

// Writing to a date edit brings EN_CHANGE back to OnCommand, so the grid may repaint before this
// returns.
void CCalendarDialog::SetItemNumber(Control c, int value, const char* format) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  ::SetWindowText(Item(c), text);
}

bool CCalendarDialog::IsPM() const {
  char text[16] = "";
  ::GetWindowText(Item(kAmPmEdit), text, sizeof text);
  // Case is ignored, and any text other than the PM one counts as AM.
  return lstrcmpi(text, m_szPM) == 0;
}

BOOL CCalendarDialog::OnInitDialog() {
  CVorneDialog::OnInitDialog();
  ::EnableWindow(m_hWnd, TRUE);
  GetProfileString("intl", "s1159", "AM", m_szAM, sizeof m_szAM);
  GetProfileString("intl", "s2359", "PM", m_szPM, sizeof m_szPM);
  // Room for one character and the terminator, so a longer separator is cut to its first
  // character.
  char date_separator[2] = "", time_separator[2] = "";
  GetProfileString("intl", "sDate", "/", date_separator, sizeof date_separator);
  GetProfileString("intl", "sTime", ":", time_separator, sizeof time_separator);
  ::SetWindowText(Item(kDateSeparator1), date_separator);
  ::SetWindowText(Item(kDateSeparator2), date_separator);
  ::SetWindowText(Item(kTimeSeparator), time_separator);
  // 1 means a 24-hour clock: the AM/PM edit is hidden and the time spin moves up against the
  // minute edit.
  if (GetProfileInt("intl", "iTime", 0) == 1) {
    m_b24Hour = TRUE;
    ::ShowWindow(Item(kAmPmEdit), SW_HIDE);
    RECT minute = RectInParent(Item(kMinuteEdit));
    RECT spin = RectInParent(Item(kTimeSpin));
    MoveTo(Item(kTimeSpin), minute.right + 1, spin.top);
  }
  LayOutDateOrder(static_cast<int>(GetProfileInt("intl", "iDate", 0)));
  for (Control c : {kMonthEdit, kDayEdit, kHourEdit, kMinuteEdit}) ::SendMessage(Item(c), EM_LIMITTEXT, 2, 0);
  ::SendMessage(Item(kYearEdit), EM_LIMITTEXT, 4, 0);
  ::SendMessage(Item(kAmPmEdit), EM_LIMITTEXT, std::max(std::strlen(m_szAM), std::strlen(m_szPM)), 0);
  // The edits show the held date; the caller's SetDateAndTime replaces it.
  struct tm held = m_tmHeld;
  // m_tmHeld has the full year, but SetDateAndTime expects a tm counted from 1900 and adds the
  // 1900 back.
  held.tm_year -= 1900;
  SetDateAndTime(&held);
  // Both spins start on an edit so that they work before any edit has had the focus; EN_SETFOCUS
  // moves them later.
  AttachSpin(kDateSpin, Item(kDayEdit), 1, DaysPerMonth(m_tmHeld.tm_mon, m_tmHeld.tm_year));
  ::SendMessage(Item(kDateSpin), UDM_SETPOS, 0, MAKELONG(static_cast<WORD>(m_tmHeld.tm_mday), 0));
  AttachSpin(kTimeSpin, Item(kMinuteEdit), 0, 59);
  // FALSE tells the dialog manager not to set the focus itself.
  return FALSE;
}

// The template is laid out month, day, year, which is order 0 and needs no move. 1 is day, month,
// year and 2 is year, month, day.
void CCalendarDialog::LayOutDateOrder(int order) {
  HWND month[2] = {Item(kMonthCompanion), Item(kMonthEdit)};
  HWND day[2] = {Item(kDayCompanion), Item(kDayEdit)};
  HWND year[2] = {Item(kYearCompanion), Item(kYearEdit)};
  if (order == 1) {
    for (int i = 0; i < 2; ++i) {
      // Both rectangles are read before either control moves, since each one takes the other's
      // place.
      RECT m = RectInParent(month[i]), d = RectInParent(day[i]);
      MoveTo(month[i], d.left, d.top);
      MoveTo(day[i], m.left, m.top);
    }
  } else if (order == 2) {
    RECT m_edit = RectInParent(month[1]), sep1 = RectInParent(Item(kDateSeparator1));
    RECT d_edit = RectInParent(day[1]);
    // The gaps around the first separator are measured before anything moves and then used around
    // both separators.
    int edit_gap = sep1.left - m_edit.right, sep_gap = d_edit.left - sep1.right;
    // Each pair keeps its companion's offset from its edit; the new order runs
    // from the month pair's place: year, separator, month, separator, day.
    RECT places[3] = {RectInParent(month[1]), RectInParent(day[1]), RectInParent(year[1])};
    HWND* pairs[3] = {year, month, day};
    int x = places[0].left;
    HWND separators[2] = {Item(kDateSeparator1), Item(kDateSeparator2)};
    for (int i = 0; i < 3; ++i) {
      RECT edit = RectInParent(pairs[i][1]), companion = RectInParent(pairs[i][0]);
      int offset = companion.left - edit.left;
      MoveTo(pairs[i][1], x, places[i].top);
      MoveTo(pairs[i][0], x + offset, places[i].top + (companion.top - edit.top));
      // x runs along the row. With a year edit 40 wide placed at 10, gaps of 2 and a separator 5
      // wide, the separator goes to 52 and the month edit to 59.
      x += edit.right - edit.left;
      if (i < 2) {
        RECT sep = RectInParent(separators[i]);
        MoveTo(separators[i], x + edit_gap, sep.top);
        x += edit_gap + (sep.right - sep.left) + sep_gap;
      }
    }
  }
}

// Points a shared spin at one edit with that edit's limits. UDM_SETRANGE takes the upper limit in
// the low word and the lower one in the high word.
void CCalendarDialog::AttachSpin(Control spin, HWND buddy, int lower, int upper) {
  HWND s = Item(spin);
  ::SendMessage(s, UDM_SETBUDDY, buddy.Value(), 0);
  ::SendMessage(s, UDM_SETRANGE, 0, MAKELONG(static_cast<WORD>(upper), static_cast<WORD>(lower)));
}

void CCalendarDialog::SetDateAndTime(const struct tm* when) {
  if (!when) return;
  m_tmHeld = *when;
  m_tmHeld.tm_year += 1900;
  m_nMonth = m_tmHeld.tm_mon;
  m_nYear = m_tmHeld.tm_year;
  // Without a window the date is only stored, and OnInitDialog shows it later.
  if (!m_hWnd) return;
  SetItemNumber(kMonthEdit, m_tmHeld.tm_mon + 1);
  SetItemNumber(kDayEdit, m_tmHeld.tm_mday);
  SetItemNumber(kYearEdit, m_tmHeld.tm_year);
  // The AM/PM text must be chosen before the hour is folded to 1 to 12. Hour 15 becomes 3 PM and
  // hour 0 becomes 12 AM; from here m_tmHeld holds the folded hour too.
  if (!m_b24Hour) {
    ::SetWindowText(Item(kAmPmEdit), m_tmHeld.tm_hour < 12 ? m_szAM : m_szPM);
    if (m_tmHeld.tm_hour > 12) m_tmHeld.tm_hour -= 12;
    if (m_tmHeld.tm_hour == 0) m_tmHeld.tm_hour = 12;
  }
  SetItemNumber(kMinuteEdit, m_tmHeld.tm_min, "%02d");
  SetItemNumber(kHourEdit, m_tmHeld.tm_hour);
  // Comes last because painting reads the edits to find the selected day.
  RepaintCalendar();
}

void CCalendarDialog::SetDateAndTime(const time_t* when) {
  if (!when) return;
  // The root's time zone is read at every call.
  if (const std::tm* t = lumaro::crt::localtime(when)) {
    // Works on a copy, as the repaint asks localtime for today's date again.
    struct tm copy = *t;
    SetDateAndTime(&copy);
  }
}

// Reads the edits and forces each value into range without writing anything back to them. The
// seconds stay as the last SetDateAndTime left them.
void CCalendarDialog::GetDateAndTime(struct tm* when) {
  if (!when) return;
  int year = std::clamp(ItemNumber(kYearEdit), kFirstYear, kLastYear);
  int month = std::clamp(ItemNumber(kMonthEdit) - 1, 0, 11);
  // The day comes last because its limit depends on the clamped month and year.
  int day = std::clamp(ItemNumber(kDayEdit), 1, DaysPerMonth(month, year));
  long days = GetNumberOfDays(month, day, year);
  int hour = ItemNumber(kHourEdit);
  if (m_b24Hour) {
    if (hour < 0 || hour > 23) hour = 0;
  } else {
    bool pm = IsPM();
    // Turns the 12-hour form back into 0 to 23: 12 AM gives 0, 12 PM stays 12 and 3 PM gives 15.
    // An hour typed as 13 to 23 is taken as it is.
    if (hour <= 0 || hour >= 24) {
      hour = 0;
    } else if (hour == 12) {
      hour = pm ? 12 : 0;
    } else if (hour < 12 && pm) {
      hour += 12;
    }
  }
  int minute = ItemNumber(kMinuteEdit);
  if (minute < 0 || minute > 59) minute = 0;
  m_tmHeld.tm_year = year;
  m_tmHeld.tm_mon = month;
  m_tmHeld.tm_mday = day;
  m_tmHeld.tm_wday = static_cast<int>((days - 1) % 7);
  // Counts from 0 on 1 January, so 1 March 2000 gives 60.
  m_tmHeld.tm_yday = static_cast<int>(days - GetNumberOfDays(0, 1, year));
  m_tmHeld.tm_isdst = -1;
  m_tmHeld.tm_hour = hour;
  m_tmHeld.tm_min = minute;
  *when = m_tmHeld;
  // Only the caller's copy goes back to years since 1900; m_tmHeld keeps the full year.
  when->tm_year -= 1900;
}

void CCalendarDialog::GetDateAndTime(time_t* when) {
  if (!when) return;
  struct tm t {};
  GetDateAndTime(&t);
  *when = lumaro::crt::mktime(&t);
}

void CCalendarDialog::SetCaption(LPCSTR text) { ::SetWindowText(Item(kCaption), text); }

namespace {
BOOL CALLBACK EnableChild(HWND child, LPARAM enable) {
  EnableWindow(child, static_cast<BOOL>(enable));
  // TRUE keeps the enumeration going to the next child.
  return TRUE;
}
}  // namespace

void CCalendarDialog::SetEnable(BOOL enable) {
  // Set before the repaint, since PaintMonth chooses its colours by it and OnLButtonDown ignores
  // clicks while it is off.
  m_bEnabled = enable;
  EnumChildWindows(m_hWnd, EnableChild, enable);
  RepaintCalendar();
}

void CCalendarDialog::SetFocusToFirstItem() { ::SetFocus(Item(kPrevMonth)); }

void CCalendarDialog::SetFocusToLastItem() {
  HWND ampm = Item(kAmPmEdit);
  ::SetFocus(::IsWindowVisible(ampm) ? ampm : GetNextDlgTabItem(m_hWnd, ampm, TRUE));
}

void CCalendarDialog::ValidateMonth() {
  int month = ItemNumber(kMonthEdit);
  if (month < 1) SetItemNumber(kMonthEdit, 1);
  if (month > 12) SetItemNumber(kMonthEdit, 12);
  // A new month may be shorter, so the day is checked again: 31 with month 4 becomes 30.
  ValidateDay();
}

void CCalendarDialog::ValidateDay() {
  // The month is clamped for the lookup only, so the day can be checked while the month edit is
  // still out of range.
  int month = std::clamp(ItemNumber(kMonthEdit) - 1, 0, 11);
  int days = DaysPerMonth(month, ItemNumber(kYearEdit));
  int day = ItemNumber(kDayEdit);
  if (day < 1) SetItemNumber(kDayEdit, 1);
  if (day > days) SetItemNumber(kDayEdit, days);
}

void CCalendarDialog::ValidateYear() {
  int year = ItemNumber(kYearEdit);
  if (year < kFirstYear) SetItemNumber(kYearEdit, kFirstYear);
  if (year > kLastYear) SetItemNumber(kYearEdit, kLastYear);
  // Leaving a leap year can cut 29 February to 28.
  ValidateDay();
}

void CCalendarDialog::ValidateHour() {
  int hour = ItemNumber(kHourEdit);
  // In 24-hour form a bad hour becomes 0. In 12-hour form 0 becomes 12 with the AM/PM text kept,
  // 15 becomes 3 PM, and 24 or more becomes 12 AM.
  if (m_b24Hour) {
    if (hour < 0 || hour > 23) SetItemNumber(kHourEdit, 0);
  } else if (hour <= 0) {
    SetItemNumber(kHourEdit, 12);
  } else if (hour >= 13 && hour <= 23) {
    SetItemNumber(kHourEdit, hour - 12);
    ::SetWindowText(Item(kAmPmEdit), m_szPM);
  } else if (hour >= 24) {
    SetItemNumber(kHourEdit, 12);
    ::SetWindowText(Item(kAmPmEdit), m_szAM);
  }
}

void CCalendarDialog::ValidateMinute() {
  int minute = ItemNumber(kMinuteEdit);
  if (minute < 0 || minute > 59) minute = 0;
  SetItemNumber(kMinuteEdit, minute, "%02d");
}

void CCalendarDialog::ValidateAmPm() {
  char text[16] = "";
  ::GetWindowText(Item(kAmPmEdit), text, sizeof text);
  // Text that is neither of the two locale strings becomes AM.
  if (lstrcmpi(text, m_szAM) != 0 && lstrcmpi(text, m_szPM) != 0) ::SetWindowText(Item(kAmPmEdit), m_szAM);
}

void CCalendarDialog::ValidateAll() {
  ValidateMonth();
  ValidateDay();
  ValidateYear();
  ValidateHour();
  ValidateMinute();
  ValidateAmPm();
}

BOOL CCalendarDialog::OnCommand(WPARAM wparam, LPARAM lparam) {
  UINT id = LOWORD(wparam), code = HIWORD(wparam);
  auto is = [&](Control c) { return id == m_nControlID[c]; };
  // Values are corrected when an edit loses the focus, not while the user types, so half-typed
  // numbers are left alone.
  if (code == EN_KILLFOCUS) {
    if (is(kMonthEdit)) ValidateMonth();
    if (is(kDayEdit)) ValidateDay();
    if (is(kYearEdit)) ValidateYear();
    if (is(kHourEdit)) ValidateHour();
    if (is(kMinuteEdit)) ValidateMinute();
    if (is(kAmPmEdit)) ValidateAmPm();
  } else if (code == EN_SETFOCUS) {
    // The edit that gains the focus takes over its spin: the date spin serves month, day and year,
    // the time spin hour, minute and AM/PM.
    if (is(kMonthEdit)) AttachSpin(kDateSpin, Item(kMonthEdit), 1, 12);
    if (is(kDayEdit)) {
      AttachSpin(kDateSpin, Item(kDayEdit), 1,
                 DaysPerMonth(std::clamp(ItemNumber(kMonthEdit) - 1, 0, 11), ItemNumber(kYearEdit)));
    }
    if (is(kYearEdit)) AttachSpin(kDateSpin, Item(kYearEdit), kFirstYear, kLastYear);
    if (is(kHourEdit)) AttachSpin(kTimeSpin, Item(kHourEdit), m_b24Hour ? 0 : 1, m_b24Hour ? 23 : 12);
    if (is(kMinuteEdit)) AttachSpin(kTimeSpin, Item(kMinuteEdit), 0, 59);
    // The missing buddy is the mark by which OnNotify knows that the spin now switches AM and PM.
    if (is(kAmPmEdit)) AttachSpin(kTimeSpin, HWND(), 0, 2);
    return TRUE;
  } else if (code == EN_CHANGE && (is(kMonthEdit) || is(kDayEdit) || is(kYearEdit))) {
    int month = ItemNumber(kMonthEdit), year = ItemNumber(kYearEdit);
    // The grid follows only a complete, valid month and year. While a year is typed, "19" is out
    // of range and the old page stays.
    if (month >= 1 && month <= 12 && year >= kFirstYear && year <= kLastYear) {
      m_nMonth = month - 1;
      m_nYear = year;
      RepaintCalendar();
    }
  } else if (code == BN_CLICKED && (id == IDOK || id == IDCANCEL)) {
    // The edits are corrected before the parent hears of the button, so it can read a valid date.
    // The message is posted rather than handled here, and this dialog does not close itself.
    ValidateAll();
    if (m_pParent) m_pParent->PostMessage(WM_COMMAND, wparam, lparam);
    return TRUE;
  } else if (code == BN_CLICKED && is(kPrevMonth)) {
    // Stops at January of the first year. Otherwise month 0 wraps to 11 and takes the year back,
    // so January 1998 leads to December 1997.
    if (m_nMonth > 0 || m_nYear > kFirstYear) {
      m_nMonth = m_nMonth == 0 ? 11 : m_nMonth - 1;
      if (m_nMonth == 11) --m_nYear;
    }
    RepaintCalendar();
    return TRUE;
  } else if (code == BN_CLICKED && is(kNextMonth)) {
    // The mirror case: December wraps to January of the next year, and December of the last year
    // stays.
    if (m_nMonth < 11 || m_nYear < kLastYear) {
      m_nMonth = m_nMonth == 11 ? 0 : m_nMonth + 1;
      if (m_nMonth == 0) ++m_nYear;
    }
    RepaintCalendar();
    return TRUE;
  }
  return CVorneDialog::OnCommand(wparam, lparam);
}

BOOL CCalendarDialog::OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result) {
  auto* header = reinterpret_cast<const NMHDR*>(lparam);
  // Each arrow click flips the text, whichever direction it has. The result of 1 makes the spin
  // refuse the change, so its position never runs into a limit that would stop further clicks.
  if (!m_b24Hour && header && header->code == UDN_DELTAPOS && header->idFrom == m_nControlID[kTimeSpin] &&
      !::SendMessage(Item(kTimeSpin), UDM_GETBUDDY, 0, 0)) {
    ::SetWindowText(Item(kAmPmEdit), IsPM() ? m_szAM : m_szPM);
    *result = 1;
    return TRUE;
  }
  return CVorneDialog::OnNotify(wparam, lparam, result);
}

RECT CCalendarDialog::CalendarRect() const { return RectInParent(Item(kCalendarArea)); }

void CCalendarDialog::RepaintCalendar() {
  if (!m_hWnd) return;
  // UpdateWindow paints at once instead of waiting in the queue, so the state PaintMonth reads
  // must be complete before this is called.
  RECT r = CalendarRect();
  ::InvalidateRect(m_hWnd, &r, TRUE);
  ::UpdateWindow(m_hWnd);
}

void CCalendarDialog::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  PaintMonth(dc);
  EndPaint(m_hWnd, &ps);
}

void CCalendarDialog::PaintMonth(HDC dc) {
  // An out-of-range page draws nothing, which also keeps the string id below within the twelve
  // names.
  if (m_nMonth < 0 || m_nMonth > 11 || m_nYear < kFirstYear || m_nYear > kLastYear) return;
  CString name;
  name.LoadString(kMonthNames + static_cast<UINT>(m_nMonth));
  char title[96];
  std::snprintf(title, sizeof title, "%s, %d", static_cast<LPCSTR>(name), m_nYear);
  ::SetWindowText(Item(kMonthTitle), title);

  RECT area = CalendarRect();
  // Seven columns by seven rows: one row of initials and six of days. In an area 100 high h is 14,
  // the initials take the top 14 pixels, the days the bottom 84, and the 2 left over fall between
  // them.
  int w = (area.right - area.left) / 7, h = (area.bottom - area.top) / 7;
  HGDIOBJ old_font = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
  // Text is placed by its bottom-right corner, so numbers of one and two digits line up on the
  // right.
  UINT old_align = SetTextAlign(dc, TA_RIGHT | TA_BOTTOM);
  SetBkMode(dc, TRANSPARENT);
  CString initials;
  initials.LoadString(kWeekdayInitials);
  // The weekday of the first, Sunday being 0, is also the number of empty cells before it.
  int first = static_cast<int>((GetNumberOfDays(m_nMonth, 1, m_nYear) - 1) % 7);
  int days = DaysPerMonth(m_nMonth, m_nYear);
  int selected = 0;
  // The chosen day is marked only when the grid shows the month and year in the edits; 0 matches
  // no cell.
  if (ItemNumber(kMonthEdit) == m_nMonth + 1 && ItemNumber(kYearEdit) == m_nYear) selected = ItemNumber(kDayEdit);
  // Month -1 matches no page, so no day is framed if the current date can't be read.
  int today_month = -1, today_day = 0, today_year = 0;
  GetCurrentDate(&today_month, &today_day, &today_year);

  auto draw = [&](const RECT& cell, const char* text, bool highlighted) {
    int n = static_cast<int>(std::strlen(text));
    if (!m_bEnabled) {
      // Disabled text looks engraved: a light copy one pixel down and right, then the grey text
      // over it. The transparent background mode keeps the second from wiping out the first.
      SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
      TextOut(dc, cell.right + 1, cell.bottom + 1, text, n);
      SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    } else {
      if (highlighted) FillRect(dc, &cell, GetSysColorBrush(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    }
    TextOut(dc, cell.right, cell.bottom, text, n);
  };
  for (int i = 0; i < 7; ++i) {
    RECT cell{area.left + i * w, area.top, area.left + (i + 1) * w, area.top + h};
    // A string shorter than seven characters leaves blanks in the remaining columns.
    char initial[2] = {i < initials.GetLength() ? static_cast<LPCSTR>(initials)[i] : ' ', '\0'};
    draw(cell, initial, false);
  }
  // Six rows are needed: a 31-day month that starts in the last column fills 6 + 31 = 37 cells,
  // more than five rows hold.
  for (int row = 1; row <= 6; ++row) {
    for (int i = 0; i < 7; ++i) {
      RECT cell{area.left + i * w, area.bottom - (7 - row) * h, area.left + (i + 1) * w, area.bottom - (6 - row) * h};
      // January 1997 has first = 3, so row 1, column 3 gives day 1, and row 6, column 0 gives 33,
      // which is skipped.
      int day = (row - 1) * 7 + i + 1 - first;
      if (day < 1 || day > days) continue;
      char number[4];
      std::snprintf(number, sizeof number, "%d", day);
      draw(cell, number, m_bEnabled && day == selected);
      if (today_month == m_nMonth && today_year == m_nYear && day == today_day) {
        // Today gets a sunken frame, independent of the highlight for the chosen day.
        Line(dc, cell.left, cell.top, cell.right, cell.top + 1, COLOR_BTNSHADOW);
        Line(dc, cell.left, cell.top, cell.left + 1, cell.bottom, COLOR_BTNSHADOW);
        Line(dc, cell.left, cell.bottom - 1, cell.right, cell.bottom, COLOR_BTNHIGHLIGHT);
        Line(dc, cell.right - 1, cell.top, cell.right, cell.bottom, COLOR_BTNHIGHLIGHT);
      }
    }
  }
  SetTextAlign(dc, old_align);
  SelectObject(dc, old_font);
}

LRESULT CCalendarDialog::OnLButtonDown(WPARAM, LPARAM point) {
  if (m_bEnabled) {
    // Mouse coordinates are signed 16-bit values, and the cast keeps negative ones negative.
    int x = static_cast<short>(LOWORD(point)), y = static_cast<short>(HIWORD(point));
    RECT area = CalendarRect();
    int w = (area.right - area.left) / 7, h = (area.bottom - area.top) / 7;
    int first = static_cast<int>((GetNumberOfDays(m_nMonth, 1, m_nYear) - 1) % 7);
    for (int j = 0; j < 6 && w > 0 && h > 0; ++j) {
      // Rows are counted from the bottom as in PaintMonth, j = 0 being its row 1; the two formulas
      // must change together or clicks would pick the wrong day.
      int bottom = area.bottom - (5 - j) * h;
      if (!(bottom - h < y && y <= bottom)) continue;
      for (int i = 0; i < 7; ++i) {
        // A cell owns its right and bottom edge but not its left and top one, so a point on a
        // shared edge belongs to just one cell.
        if (!(area.left + i * w < x && x <= area.left + (i + 1) * w)) continue;
        int day = 7 * j + i + 1 - first;
        if (day >= 1 && day <= DaysPerMonth(m_nMonth, m_nYear)) {
          SetItemNumber(kMonthEdit, m_nMonth + 1);
          SetItemNumber(kDayEdit, day);
          SetItemNumber(kYearEdit, m_nYear);
        }
      }
    }
  }
  return Default();
}

LRESULT CCalendarDialog::OnContextHelp(WPARAM wparam, LPARAM lparam) {
  // Help goes to the parent when it has a window, and is handled here otherwise.
  if (m_pParent && m_pParent->m_hWnd) return m_pParent->SendMessage(WM_HELP, wparam, lparam);
  return OnHelpInfo(reinterpret_cast<HELPINFO*>(lparam));
}
