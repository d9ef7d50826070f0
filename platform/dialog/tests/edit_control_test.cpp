// The edit control's typing, limits, selection, clipboard keys and notifications.
#include <gtest/gtest.h>

#include "platform/dialog/tests/dialog_fixture.h"
#include "platform/gdi/gdi.h"
#include "platform/paint/paint.h"

namespace lumaro::dialog::test {
namespace {

TEST_F(DialogTest, EditTypingLimitsAndNotifications) {
  ASSERT_TRUE(Open());
  HWND edit = Item(kFirstEdit);
  SendMessage(edit, EM_LIMITTEXT, 5, 0);
  TypeText("abcdefg");
  EXPECT_EQ(Text(kFirstEdit), "abcde");
  EXPECT_EQ(lumaro::user::BeepCount(), 2);
  EXPECT_EQ(rec_.Count(kFirstEdit, EN_CHANGE), 5);
  EXPECT_EQ(rec_.Count(kFirstEdit, EN_MAXTEXT), 2);
  // Backspace, and typing over a selection.
  PressKey(VK_BACK);
  SendMessage(edit, EM_SETSEL, 1, 3);
  TypeText("X");
  EXPECT_EQ(Text(kFirstEdit), "aXd");
  DWORD start = 0, end = 0;
  SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 2u);
  EXPECT_EQ(end, 2u);
  // WM_SETTEXT is not held to the limit and notifies a change.
  int changes = rec_.Count(kFirstEdit, EN_CHANGE);
  SetWindowText(edit, "longer than five");
  EXPECT_EQ(Text(kFirstEdit), "longer than five");
  EXPECT_EQ(rec_.Count(kFirstEdit, EN_CHANGE), changes + 1);
  // Leaving the edit tells the parent.
  PressKey(VK_TAB);
  EXPECT_EQ(rec_.Count(kFirstEdit, EN_KILLFOCUS), 1);
}

TEST_F(DialogTest, EditClipboardKeys) {
  ASSERT_TRUE(Open());
  HWND edit = Item(kFirstEdit);
  TypeText("hello");
  SendMessage(edit, EM_SETSEL, 0, -1);
  PressKey('C', {VK_CONTROL});
  EXPECT_EQ(lumaro::user::ClipboardText(), "hello");
  PressKey('X', {VK_CONTROL});
  EXPECT_EQ(Text(kFirstEdit), "");
  PressKey('V', {VK_CONTROL});
  PressKey('V', {VK_CONTROL});
  EXPECT_EQ(Text(kFirstEdit), "hellohello");
  // A paste keeps to one line and to the limit.
  lumaro::user::SetClipboardText("12\r\n34");
  SendMessage(edit, EM_LIMITTEXT, 11, 0);
  SendMessage(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(kFirstEdit), "hellohello1");
  // A number edit refuses other characters with a beep.
  HWND other = Item(kSecondEdit);
  SetWindowLong(other, GWL_STYLE, GetWindowLong(other, GWL_STYLE) | static_cast<LONG>(ES_NUMBER));
  SetFocus(other);
  lumaro::user::ResetBeepCount();
  TypeText("1a2");
  EXPECT_EQ(Text(kSecondEdit), "12");
  EXPECT_EQ(lumaro::user::BeepCount(), 1);
}

// The columns inside an edit's sunken edge that are in the text colour from
// top to bottom of a line: only the caret is (the letters typed have no
// descenders).
std::vector<int> CaretColumns(HWND edit) {
  RenderWindow(GetParent(edit));
  RECT r{};
  GetClientRect(edit, &r);
  HDC dc = GetDC(edit);
  TEXTMETRICA tm{};
  SelectObject(dc, HFONT::FromValue(static_cast<std::uint32_t>(SendMessage(edit, WM_GETFONT, 0, 0))));
  GetTextMetrics(dc, &tm);
  int top = (r.bottom - tm.tmHeight) / 2;
  std::vector<int> columns;
  for (int x = 2; x < r.right - 2; ++x) {
    bool full = true;
    for (int y = top; y < top + tm.tmHeight && full; ++y) full = GetPixel(dc, x, y) == GetSysColor(COLOR_WINDOWTEXT);
    if (full) columns.push_back(x);
  }
  ReleaseDC(edit, dc);
  return columns;
}

TEST_F(DialogTest, AnAutoScrollingEditKeepsTheCaretInView) {
  ASSERT_TRUE(Open());
  HWND edit = Item(kFirstEdit);
  RECT r{};
  GetClientRect(edit, &r);
  TypeText(std::string(80, 'm'));
  std::vector<int> caret = CaretColumns(edit);
  ASSERT_EQ(caret.size(), 1u);
  EXPECT_GE(caret[0], 4);
  EXPECT_LT(caret[0], r.right - 4);
  // A click at the left of the scrolled view puts the caret on the character
  // shown there, not on the first of the text.
  Click(edit, POINT{5, r.bottom / 2});
  DWORD start = 0;
  SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  EXPECT_GT(start, 10u);
  caret = CaretColumns(edit);
  ASSERT_EQ(caret.size(), 1u);
  EXPECT_LE(caret[0], 6);
  // Home scrolls back to the start.
  PressKey(VK_HOME);
  caret = CaretColumns(edit);
  ASSERT_EQ(caret.size(), 1u);
  EXPECT_EQ(caret[0], 4);
}

TEST_F(DialogTest, EditTextStaysInsideTheEdge) {
  ASSERT_TRUE(Open());
  HWND edit = Item(kSecondEdit);
  SetWindowLong(edit, GWL_STYLE, GetWindowLong(edit, GWL_STYLE) & ~static_cast<LONG>(ES_AUTOHSCROLL));
  SetWindowText(edit, std::string(80, 'm').c_str());
  RenderWindow(dialog_);
  RECT r{};
  GetClientRect(edit, &r);
  HDC dc = GetDC(edit);
  for (int y = 0; y < r.bottom; ++y) {
    EXPECT_EQ(GetPixel(dc, r.right - 1, y), GetSysColor(COLOR_BTNHIGHLIGHT)) << y;
    if (y > 0 && y < r.bottom - 1) {
      EXPECT_EQ(GetPixel(dc, r.right - 2, y), GetSysColor(COLOR_3DLIGHT)) << y;
    }
  }
  ReleaseDC(edit, dc);
}

}  // namespace
}  // namespace lumaro::dialog::test
