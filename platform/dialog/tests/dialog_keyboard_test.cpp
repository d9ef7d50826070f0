// The dialog manager's keys and focus, modal dialogs with a scripted
// responder, and drawing a dialog into its bitmap.
#include <gtest/gtest.h>

#include "platform/dialog/tests/dialog_fixture.h"
#include "platform/gdi/gdi.h"
#include "platform/paint/paint.h"

namespace lumaro::dialog::test {
namespace {

TEST_F(DialogTest, FocusStartsOnFirstTabStopAndTabCycles) {
  ASSERT_TRUE(Open());
  EXPECT_EQ(GetFocus(), Item(kFirstEdit));
  const std::vector<int> forward = {kSecondEdit, kCheck, kRadioA, IDOK, IDCANCEL, kFirstEdit};
  for (int id : forward) {
    PressKey(VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), id);
  }
  PressKey(VK_TAB, {VK_SHIFT});
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDCANCEL);
  // Disabled and hidden controls are passed over.
  EnableWindow(Item(kSecondEdit), FALSE);
  SetFocus(Item(kFirstEdit));
  PressKey(VK_TAB);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), kCheck);
  // Typing into an edit reaches it as characters; Tab does not.
  PressKey(VK_TAB, {VK_SHIFT});
  TypeText("Ab 1-(x)");
  EXPECT_EQ(Text(kFirstEdit), "Ab 1-(x)");
}

TEST_F(DialogTest, EnterEscapeAndF1) {
  ASSERT_TRUE(Open());
  TypeText("x");
  PressKey(VK_RETURN);
  EXPECT_EQ(rec_.Count(IDOK, BN_CLICKED), 1);
  // Enter on a focused push button clicks that button.
  SetFocus(Item(IDCANCEL));
  PressKey(VK_RETURN);
  EXPECT_EQ(rec_.Count(IDCANCEL, BN_CLICKED), 1);
  PressKey(VK_ESCAPE);
  EXPECT_EQ(rec_.Count(IDCANCEL, BN_CLICKED), 2);
  SetFocus(Item(kSecondEdit));
  PressKey(VK_F1);
  ASSERT_EQ(rec_.help_ids.size(), 1u);
  EXPECT_EQ(rec_.help_ids[0], kSecondEdit);
  EXPECT_EQ(rec_.help_windows[0], Item(kSecondEdit));
  // The caption's help button: help for the label clicked, by its own window.
  ContextHelp(Item(kLabel));
  ASSERT_EQ(rec_.help_ids.size(), 2u);
  EXPECT_EQ(rec_.help_windows[1], Item(kLabel));
}

TEST_F(DialogTest, ButtonsCheckAndGroupRadios) {
  ASSERT_TRUE(Open());
  Click(Item(kCheck));
  EXPECT_EQ(IsDlgButtonChecked(dialog_, kCheck), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(GetFocus(), Item(kCheck));
  PressKey(VK_SPACE);
  EXPECT_EQ(IsDlgButtonChecked(dialog_, kCheck), static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(rec_.Count(kCheck, BN_CLICKED), 2);
  ClickDlgItem(dialog_, kRadioA);
  ClickDlgItem(dialog_, kRadioB);
  EXPECT_EQ(IsDlgButtonChecked(dialog_, kRadioA), 0u);
  EXPECT_EQ(IsDlgButtonChecked(dialog_, kRadioB), 1u);
  // A disabled button takes no click.
  EnableWindow(Item(IDOK), FALSE);
  ClickDlgItem(dialog_, IDOK);
  PressKey(VK_RETURN);
  EXPECT_EQ(rec_.Count(IDOK, BN_CLICKED), 0);
}

TEST_F(DialogTest, ModalDialogAnsweredByResponder) {
  DialogTemplate t = TestTemplate();
  std::string typed;
  SetModalResponder([&](HWND dialog) {
    TypeText("42");
    char buffer[16];
    GetDlgItemText(dialog, kFirstEdit, buffer, sizeof(buffer));
    typed = buffer;
    ClickDlgItem(dialog, IDOK);
  });
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, &t, nullptr, RecordingProc, 0), IDOK);
  EXPECT_EQ(typed, "42");

  // A responder that leaves the dialog open: the wait is bounded.
  SetModalResponder([](HWND) {}, 100);
  int before = ModalTimeoutCount();
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, &t, nullptr, RecordingProc, 0), -1);
  EXPECT_EQ(ModalTimeoutCount(), before + 1);
}

TEST_F(DialogTest, DialogUnitsAndRendering) {
  ASSERT_TRUE(Open());
  RECT du{50, 7, 150, 19};
  ASSERT_TRUE(MapDialogRect(dialog_, &du));
  RECT edit{};
  GetWindowRect(Item(kFirstEdit), &edit);
  POINT origin{edit.left, edit.top};
  ScreenToClient(dialog_, &origin);
  EXPECT_EQ(origin.x, du.left);
  EXPECT_EQ(origin.y, du.top);
  EXPECT_EQ(edit.right - edit.left, du.right - du.left);
  EXPECT_GT(du.left, 50);  // the font's letters are wider than 4 pixels

  SetDlgItemText(dialog_, kFirstEdit, "Hello");
  std::string png = std::string(::testing::TempDir()) + "/test_dialog.png";
  ASSERT_TRUE(WriteWindowImage(dialog_, png));
  HDC dc = GetDC(dialog_);
  // The face of the dialog, the white of the edit, and text in it.
  EXPECT_EQ(GetPixel(dc, 2, 2), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(GetPixel(dc, origin.x + 3, origin.y + 3), GetSysColor(COLOR_WINDOW));
  int dark = 0;
  for (int x = origin.x + 2; x < origin.x + 40; ++x) {
    for (int y = origin.y + 2; y < origin.y + du.bottom - du.top - 2; ++y) {
      dark += GetPixel(dc, x, y) == GetSysColor(COLOR_WINDOWTEXT);
    }
  }
  ReleaseDC(dialog_, dc);
  EXPECT_GT(dark, 10);
}

}  // namespace
}  // namespace lumaro::dialog::test
