// An icon static shows the icon a program hands it with STM_SETICON, tells
// which with STM_GETICON, and leaves that icon to the program when it goes.
#include <gtest/gtest.h>

#include "platform/dialog/tests/dialog_fixture.h"
#include "platform/gdi/gdi.h"
#include "platform/paint/icons.h"
#include "platform/paint/paint.h"

namespace lumaro::dialog::test {
namespace {

// Puts one SS_ICON static in a dialog, hands it a red and then a blue icon, and reads a pixel
// after each to see which was painted. Once the dialog is destroyed, both handles must still work,
// because the control only borrows them.
constexpr int kIconStatic = 301;

INT_PTR CALLBACK PlainProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG ? TRUE : FALSE; }

class IconStatic : public lumaro::test::RootedTest {};

TEST_F(IconStatic, ShowsTheProgramsIconAndLeavesItToTheProgram) {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME;
  t.cx = 80;
  t.cy = 40;
  t.face = "MS Sans Serif";
  t.point_size = 8;
  AddDialogItem(t, "Static", "", kIconStatic, SS_ICON, 4, 4, 20, 20);
  HWND dialog = CreateDialogIndirectParam(nullptr, &t, nullptr, PlainProc, 0);
  ASSERT_TRUE(dialog);
  HWND control = GetDlgItem(dialog, kIconStatic);
  const HICON red = SolidIcon(RGB(255, 0, 0)), blue = SolidIcon(RGB(0, 0, 255));
  EXPECT_EQ(SendMessage(control, STM_GETICON, 0, 0), 0) << "an empty text names no icon";
  EXPECT_EQ(SendMessage(control, STM_SETICON, red.Value(), 0), 0);
  EXPECT_EQ(SendMessage(control, STM_GETICON, 0, 0), static_cast<LRESULT>(red.Value()));
  // Paints the pending change at once, so that GetPixel does not read what was there before.
  UpdateWindow(control);
  HDC dc = GetDC(control);
  EXPECT_EQ(GetPixel(dc, 8, 8), RGB(255, 0, 0));
  ReleaseDC(control, dc);
  // STM_SETICON answers the icon it replaces: nothing the first time, red now.
  EXPECT_EQ(SendMessage(control, STM_SETICON, blue.Value(), 0), static_cast<LRESULT>(red.Value()));
  UpdateWindow(control);
  dc = GetDC(control);
  EXPECT_EQ(GetPixel(dc, 8, 8), RGB(0, 0, 255));
  ReleaseDC(control, dc);
  DestroyWindow(dialog);
  ICONINFO info{};
  // GetIconInfo hands out new bitmaps that the caller must delete, apart from the icon itself.
  ASSERT_TRUE(GetIconInfo(blue, &info)) << "the icon outlives the control";
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  EXPECT_TRUE(DestroyIcon(red));
  EXPECT_TRUE(DestroyIcon(blue));
}

}  // namespace
}  // namespace lumaro::dialog::test
