// How the standard controls look: round radio buttons beside square check
// boxes, owner-drawn controls handed the control's font, and the up-down
// control's disabled arrows.
#include <gtest/gtest.h>

#include <vector>

#include "platform/dialog/tests/dialog_fixture.h"
#include "platform/gdi/gdi.h"
#include "platform/paint/paint.h"

namespace lumaro::dialog::test {
namespace {

enum : int { kRadio = 201, kCheck = 202, kOwnerButton = 203, kOwnerStatic = 204, kSpin = 205 };

std::vector<LONG> drawn_heights;

INT_PTR CALLBACK LookProc(HWND, UINT msg, WPARAM, LPARAM lparam) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_DRAWITEM) {
    auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
    TEXTMETRICA tm{};
    GetTextMetrics(d->hDC, &tm);
    drawn_heights.push_back(tm.tmHeight);
    return TRUE;
  }
  return FALSE;
}

class ControlLook : public lumaro::test::RootedTest {
 protected:
  void SetUp() override { drawn_heights.clear(); }
  void TearDown() override {
    if (IsWindow(dialog_)) DestroyWindow(dialog_);
  }
  void Open() {
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME;
    t.cx = 160;
    t.cy = 80;
    t.face = "MS Sans Serif";
    t.point_size = 8;
    auto add = [&](const char* cls, int id, DWORD style, int y) { AddDialogItem(t, cls, "Item", id, style, 7, y, 60, 10); };
    add("Button", kRadio, BS_AUTORADIOBUTTON, 5);
    add("Button", kCheck, BS_AUTOCHECKBOX, 17);
    add("Button", kOwnerButton, BS_OWNERDRAW, 29);
    add("Static", kOwnerStatic, SS_OWNERDRAW, 41);
    add(UPDOWN_CLASS, kSpin, WS_DISABLED, 53);
    dialog_ = CreateDialogIndirectParam(nullptr, &t, nullptr, LookProc, 0);
    ASSERT_TRUE(dialog_);
  }
  COLORREF At(int id, int x, int y) {
    HWND control = GetDlgItem(dialog_, id);
    HDC dc = GetDC(control);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(control, dc);
    return c;
  }
  // Top of the 12- or 13-pixel box of a check box or radio button.
  int BoxTop(int id) {
    RECT r{};
    GetClientRect(GetDlgItem(dialog_, id), &r);
    return r.bottom / 2 - 6;
  }
  HWND dialog_;
};

TEST_F(ControlLook, RadioButtonsAreRoundAndCheckBoxesSquare) {
  Open();
  CheckDlgButton(dialog_, kRadio, BST_CHECKED);
  RenderWindow(dialog_);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  int radio = BoxTop(kRadio), check = BoxTop(kCheck);
  // The box's corners: outside the round button, on the square's edge.
  EXPECT_EQ(At(kRadio, 0, radio), face);
  EXPECT_EQ(At(kRadio, 11, radio + 11), face);
  EXPECT_EQ(At(kCheck, 0, check), GetSysColor(COLOR_BTNSHADOW));
  // The ring: shadowed upper left, lit lower right.
  EXPECT_EQ(At(kRadio, 0, radio + 5), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(At(kRadio, 11, radio + 6), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(At(kRadio, 5, radio + 11), GetSysColor(COLOR_BTNHIGHLIGHT));
  // A round dot: its middle in the text colour, its corners in the window colour.
  EXPECT_EQ(At(kRadio, 5, radio + 5), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(At(kRadio, 4, radio + 4), GetSysColor(COLOR_WINDOW));
}

TEST_F(ControlLook, OwnerDrawnControlsDrawWithTheControlsFont) {
  Open();
  RenderWindow(dialog_);
  // The dialog's font, "MS Sans Serif" 8, is 13 pixels high; the DC's own
  // font (System) is 16.
  ASSERT_EQ(drawn_heights.size(), 2u);
  EXPECT_EQ(drawn_heights[0], 13);
  EXPECT_EQ(drawn_heights[1], 13);
}

TEST_F(ControlLook, DisabledUpDownArrowsAreGreyAndEmbossed) {
  Open();
  HWND spin = GetDlgItem(dialog_, kSpin);
  auto count_inside = [&](COLORREF colour) {
    RenderWindow(dialog_);
    RECT r{};
    GetClientRect(spin, &r);
    HDC dc = GetDC(spin);
    int n = 0;
    // Inside the halves' edges (two pixels each side, two about the middle).
    for (int y = 2; y < r.bottom - 2; ++y)
      for (int x = 2; x < r.right - 2; ++x)
        if (y < r.bottom / 2 - 2 || y >= r.bottom / 2 + 2) n += GetPixel(dc, x, y) == colour;
    ReleaseDC(spin, dc);
    return n;
  };
  EXPECT_EQ(count_inside(GetSysColor(COLOR_BTNTEXT)), 0);
  EXPECT_EQ(count_inside(GetSysColor(COLOR_GRAYTEXT)), 18);  // two arrows of 1 + 3 + 5 pixels
  EXPECT_GT(count_inside(GetSysColor(COLOR_BTNHIGHLIGHT)), 0);
  EnableWindow(spin, TRUE);
  EXPECT_EQ(count_inside(GetSysColor(COLOR_BTNTEXT)), 18);
  EXPECT_EQ(count_inside(GetSysColor(COLOR_GRAYTEXT)), 0);
}

TEST_F(ControlLook, AMultiLineCheckBoxWrapsItsLabelAboutTheBoxsMiddle) {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME;
  t.cx = 160;
  t.cy = 60;
  t.face = "MS Sans Serif";
  t.point_size = 8;
  const char* text = "Display the document window when a document is loaded.";
  AddDialogItem(t, "Button", text, kCheck, BS_AUTOCHECKBOX | BS_MULTILINE, 7, 5, 90, 20);
  AddDialogItem(t, "Button", text, kRadio, BS_AUTOCHECKBOX, 7, 30, 90, 20);
  dialog_ = CreateDialogIndirectParam(nullptr, &t, nullptr, LookProc, 0);
  ASSERT_TRUE(dialog_);
  RenderWindow(dialog_);
  // Text pixels right of the box, in rows more than 3 pixels above or below it:
  // one line of text stays within them.
  auto text_outside_box_rows = [&](int id) {
    RECT r{};
    GetClientRect(GetDlgItem(dialog_, id), &r);
    int top = BoxTop(id), n = 0;
    for (int y = 0; y < r.bottom; ++y)
      for (int x = 17; x < r.right; ++x)
        if ((y < top - 3 || y > top + 15) && At(id, x, y) == GetSysColor(COLOR_BTNTEXT)) ++n;
    return n;
  };
  EXPECT_GT(text_outside_box_rows(kCheck), 0) << "two lines, above and below the middle";
  EXPECT_EQ(text_outside_box_rows(kRadio), 0) << "one line, cut at the edge";
}

}  // namespace
}  // namespace lumaro::dialog::test
