// The edit control's typing, limits, selection, clipboard keys and notifications.
#include <gtest/gtest.h>

#include "platform/dialog/tests/dialog_fixture.h"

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

}  // namespace
}  // namespace lumaro::dialog::test
