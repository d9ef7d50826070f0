// A static control and a combo box in colours of their own, or in the
// system's window colours.
#include <gtest/gtest.h>

#include "platform/dialog/scripted_input.h"
#include "platform/testing/test_root.h"
#include "uikit/widgetlib/color_controls.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace {

// Attaches the coloured static and combo box to controls of a real dialog and reads their colours
// back from painted pixels. SetUp creates the dialog anew for each test, and PixelOf repaints a
// control before sampling it. A test detaches its object from the control before the object goes
// out of scope or another takes its place.
constexpr UINT kColours = 720;
constexpr int kBar = 721;
constexpr int kCombo = 722;

class ColorControlsTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    InitQxlMfcDll(GetModuleHandle(nullptr));
    ASSERT_TRUE(dialog_.Create(kColours));
  }
  static COLORREF PixelOf(HWND hwnd, int x, int y) {
    // Invalidating with erase and updating at once makes the pixel reflect the current colours, so
    // a test can change a colour and sample straight away.
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    HDC dc = GetDC(hwnd);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return c;
  }
  CVorneDialog dialog_{kColours, 0, 0, 0, nullptr, nullptr, FALSE, TRUE};
};

TEST_F(ColorControlsTest, TheBarAnswersItsParentsColourQuestion) {
  CColorBarStatic bar(RGB(255, 255, 0), RGB(0, 0, 128));
  ASSERT_TRUE(bar.SubclassDlgItem(kBar, &dialog_));
  EXPECT_EQ(PixelOf(bar.m_hWnd, 1, 1), RGB(0, 0, 128));
  bar.SetBkColor(RGB(128, 0, 0));
  EXPECT_EQ(PixelOf(bar.m_hWnd, 1, 1), RGB(128, 0, 0));
  lumaro::dialog::WriteWindowImage(dialog_.m_hWnd, std::string(::testing::TempDir()) + "/color_bar.png");
  // The next sample is taken from this same control: once the object is detached, it is back to
  // the button face colour.
  bar.UnsubclassWindow();
  // Another static of the same dialog keeps the system's colours.
  EXPECT_EQ(PixelOf(GetDlgItem(dialog_.m_hWnd, kBar), 1, 1), GetSysColor(COLOR_BTNFACE));
}

TEST_F(ColorControlsTest, TheComboBoxColoursItsFieldAndList) {
  struct Case {
    COLORREF text, background, want;
  } cases[] = {
      {kSystemColor, kSystemColor, GetSysColor(COLOR_WINDOW)},
      {RGB(255, 255, 255), RGB(0, 128, 0), RGB(0, 128, 0)},
  };
  for (const auto& c : cases) {
    CColorComboBox combo(c.text, c.background);
    ASSERT_TRUE(combo.SubclassDlgItem(kCombo, &dialog_));
    combo.AddString("Photo");
    combo.AddString("Text");
    // The list is opened before the client rectangle is read, because the second sample, near the
    // bottom right corner, is meant to fall in the list.
    combo.ShowDropDown();
    RECT r{};
    combo.GetClientRect(&r);
    EXPECT_EQ(PixelOf(combo.m_hWnd, 4, 3), c.want);                       // the field
    EXPECT_EQ(PixelOf(combo.m_hWnd, r.right - 4, r.bottom - 3), c.want);  // the list
    combo.ShowDropDown(FALSE);
    combo.UnsubclassWindow();
  }
  CColorComboBox combo;
  // The setters return the colour they replace, and they work before any window is attached: a
  // default object starts at kSystemColor, and the second call returns what the first one set.
  EXPECT_EQ(combo.SetTextColor(RGB(1, 2, 3)), kSystemColor);
  EXPECT_EQ(combo.SetTextColor(RGB(4, 5, 6)), RGB(1, 2, 3));
  EXPECT_EQ(combo.SetBkColor(RGB(7, 8, 9)), kSystemColor);
  ASSERT_TRUE(combo.SubclassDlgItem(kCombo, &dialog_));
  combo.AddString("Colour");
  combo.SetCurSel(0);
  combo.ShowDropDown();
  lumaro::dialog::WriteWindowImage(dialog_.m_hWnd, std::string(::testing::TempDir()) + "/color_combo.png");
  combo.UnsubclassWindow();
}

}  // namespace
