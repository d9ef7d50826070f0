// A date and time picker embedded as a child dialog: month, day, year, hour,
// minute and AM/PM edits with two shared spins, a painted month, and buttons
// for the previous and next month. It follows the "intl" settings (date
// order, separators, 12- or 24-hour clock, AM and PM texts) and keeps to the
// years 1997 to 2037. Template and month names come from the caller.
#pragma once

#include <ctime>

#include "uikit/widgetlib/vorne_dialog.h"

class WIDGETLIB_API CCalendarDialog : public CVorneDialog {
 public:
  // The controls, in the order the constructor takes their IDs.
  enum Control {
    kCaption, kMonthTitle, kPrevMonth, kNextMonth, kCalendarArea, kMonthCompanion, kMonthEdit, kDayCompanion,
    kDayEdit, kYearCompanion, kYearEdit, kDateSpin, kUnused13, kHourEdit, kUnused15, kMinuteEdit, kAmPmEdit,
    kTimeSpin, kDateSeparator1, kDateSeparator2, kTimeSeparator, kUnused22, kUnused23, kControlCount
  };

  CCalendarDialog(UINT template_id, UINT caption, UINT month_title, UINT prev_month, UINT next_month,
                  UINT calendar_area, UINT month_companion, UINT month_edit, UINT day_companion, UINT day_edit,
                  UINT year_companion, UINT year_edit, UINT date_spin, UINT unused13, UINT hour_edit, UINT unused15,
                  UINT minute_edit, UINT ampm_edit, UINT time_spin, UINT date_separator1, UINT date_separator2,
                  UINT time_separator, UINT unused22, UINT unused23, CWnd* parent, BOOL normalize_font);
  ~CCalendarDialog() override;

  BOOL CreateCalendar();
  void SetDateAndTime(const struct tm* when);
  void SetDateAndTime(const time_t* when);
  void GetDateAndTime(struct tm* when);
  void GetDateAndTime(time_t* when);
  void SetCaption(LPCSTR text);
  void SetEnable(BOOL enable);
  void SetFocusToFirstItem();
  void SetFocusToLastItem();
  void AssignExitFocusPrevHwnd(HWND hwnd) { m_hExitFocusPrev = hwnd; }
  void AssignExitFocusNextHwnd(HWND hwnd) { m_hExitFocusNext = hwnd; }

  BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;
  BOOL OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result) override;
  BOOL OnInitDialog() override;

  UINT m_nCalendarTemplateID;
  UINT m_nControlID[kControlCount];
  CWnd* m_pParent;
  int m_nMonth;  // displayed, 0 to 11
  int m_nYear;   // displayed
  struct tm m_tmHeld {};  // tm_year holds the full year
  BOOL m_bEnabled = TRUE;
  BOOL m_b24Hour = FALSE;
  char m_szAM[9] = "AM";
  char m_szPM[9] = "PM";
  HWND m_hExitFocusPrev;
  HWND m_hExitFocusNext;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnPaint();
  LRESULT OnLButtonDown(WPARAM flags, LPARAM point);
  LRESULT OnContextHelp(WPARAM wparam, LPARAM lparam);

  static BOOL IsLeapYear(int year);
  static long GetNumberOfDays(int month, int day, int year);
  static int DaysPerMonth(int month, int year);
  static void GetCurrentDate(int* month, int* day, int* year);
  DECLARE_MESSAGE_MAP()

 private:
  HWND Item(Control c) const { return ::GetDlgItem(m_hWnd, static_cast<int>(m_nControlID[c])); }
  int ItemNumber(Control c) const;
  void SetItemNumber(Control c, int value, const char* format = "%d");
  bool IsPM() const;
  void ValidateMonth();
  void ValidateDay();
  void ValidateYear();
  void ValidateHour();
  void ValidateMinute();
  void ValidateAmPm();
  void ValidateAll();
  void AttachSpin(Control spin, HWND buddy, int lower, int upper);
  void LayOutDateOrder(int order);
  void RepaintCalendar();
  RECT CalendarRect() const;
  void PaintMonth(HDC dc);
};
