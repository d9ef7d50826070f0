// Icons in image lists as a program list keeps them: added, replaced and
// removed (the later ones moving down), and drawn by the report-view list
// at the head of each row.
#include <gtest/gtest.h>

#include <string>

#include "platform/dialog/dialog.h"
#include "platform/dialog/image_list.h"
#include "platform/dialog/scripted_input.h"
#include "platform/gdi/gdi.h"
#include "platform/paint/icons.h"
#include "platform/paint/paint.h"
#include "platform/testing/test_root.h"

namespace lumaro::dialog::test {
namespace {

// An n x n icon of one colour whose top-left pixel is transparent.
HICON SolidIcon(int n, COLORREF colour) {
  HDC screen = GetDC(HWND{});
  // Made from the screen DC, since a new memory DC holds a one-bit bitmap and anything compatible
  // with it would have no colours.
  HBITMAP image = CreateCompatibleBitmap(screen, n, n);
  HBITMAP mask = CreateBitmap(n, n, 1, 1, nullptr);
  ReleaseDC(HWND{}, screen);
  HDC dc = CreateCompatibleDC(HDC{});
  HGDIOBJ old = SelectObject(dc, image);
  RECT all{0, 0, n, n};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &all, brush);
  // An icon is drawn by ANDing the mask and then XORing the image. White in the mask keeps the
  // background and black in the image leaves it unchanged, so this pixel needs both values to be
  // transparent.
  SetPixel(dc, 0, 0, RGB(0, 0, 0));
  SelectObject(dc, mask);
  PatBlt(dc, 0, 0, n, n, BLACKNESS);
  SetPixel(dc, 0, 0, RGB(255, 255, 255));
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(brush);
  // CreateIconIndirect copies both bitmaps, which is why they can be deleted right after it.
  ICONINFO info{TRUE, 0, 0, mask, image};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(image);
  DeleteObject(mask);
  return icon;
}

// Gives each test an empty 16 x 16 list and a 20 x 20 colour canvas, on which Drawn turns an image
// into two pixels that can be compared.
class ImageListIcons : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    // ILC_MASK makes the list keep each icon's mask; without it the transparent corner could not
    // survive.
    list_ = ImageList_Create(16, 16, ILC_MASK, 4, 20);
    HDC screen = GetDC(HWND{});
    canvas_ = CreateCompatibleBitmap(screen, 20, 20);
    ReleaseDC(HWND{}, screen);
    dc_ = CreateCompatibleDC(HDC{});
    old_ = SelectObject(dc_, canvas_);
  }
  void TearDown() override {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(canvas_);
    ImageList_Destroy(list_);
  }
  // Image `index` drawn transparent on white: its middle and its top-left pixel.
  std::pair<COLORREF, COLORREF> Drawn(int index) {
    // White wipes the image drawn before, so a white corner afterwards means the icon left it
    // alone.
    PatBlt(dc_, 0, 0, 20, 20, WHITENESS);
    EXPECT_TRUE(ImageList_Draw(list_, index, dc_, 0, 0, ILD_TRANSPARENT));
    return {GetPixel(dc_, 8, 8), GetPixel(dc_, 0, 0)};
  }
  HIMAGELIST list_;
  HBITMAP canvas_;
  HDC dc_;
  HGDIOBJ old_;
};

TEST_F(ImageListIcons, ReplacedAndRemovedWithTheLaterOnesMovingDown) {
  const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255), white = RGB(255, 255, 255);
  HICON icons[] = {SolidIcon(16, red), SolidIcon(32, green), SolidIcon(16, blue)};
  EXPECT_EQ(ImageList_AddIcon(list_, icons[0]), 0);
  EXPECT_EQ(ImageList_AddIcon(list_, icons[1]), 1) << "scaled to the list's size";
  // Index -1 appends instead of replacing, and the answer is the new image's index.
  EXPECT_EQ(ImageList_ReplaceIcon(list_, -1, icons[2]), 2);
  EXPECT_EQ(Drawn(0), std::make_pair(red, white)) << "its transparent pixel stays transparent";
  EXPECT_EQ(Drawn(1).first, green);
  EXPECT_EQ(ImageList_ReplaceIcon(list_, 0, icons[2]), 0);
  EXPECT_EQ(Drawn(0).first, blue);
  EXPECT_EQ(ImageList_GetImageCount(list_), 3);

  // The list now holds blue, green, blue. Without the first it is green, blue, so index 1 shows
  // what was at index 2.
  EXPECT_TRUE(ImageList_Remove(list_, 0));
  EXPECT_EQ(ImageList_GetImageCount(list_), 2);
  EXPECT_EQ(Drawn(0).first, green);
  EXPECT_EQ(Drawn(1).first, blue);

  // Two images are left, so 2 is the first index too high. Index -1 would append with a real icon,
  // so in the last row the empty handle alone causes the failure.
  struct Bad {
    const char* what;
    int index;
    HICON icon;
  } bad[] = {{"past the last image", 2, icons[0]}, {"below -1", -2, icons[0]}, {"no icon", -1, HICON{}}};
  for (const Bad& b : bad) EXPECT_EQ(ImageList_ReplaceIcon(list_, b.index, b.icon), -1) << b.what;
  EXPECT_FALSE(ImageList_Remove(list_, 2)) << "past the last image";
  EXPECT_EQ(ImageList_GetImageCount(list_), 2);
  EXPECT_TRUE(ImageList_Remove(list_, -1)) << "-1 removes them all";
  EXPECT_EQ(ImageList_GetImageCount(list_), 0);
  for (HICON icon : icons) EXPECT_TRUE(DestroyIcon(icon)) << "the icons stay the caller's";
}

TEST_F(ImageListIcons, TheListDrawsEachRowsImageBeforeItsText) {
  HWND top = CreateWindow("Static", "", WS_POPUP, 0, 0, 220, 100, nullptr, nullptr, nullptr, nullptr);
  HWND list = CreateWindow(WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 200, 80, top, nullptr, nullptr,
                           nullptr);
  ASSERT_TRUE(list);
  HICON red = SolidIcon(16, RGB(255, 0, 0)), blue = SolidIcon(16, RGB(0, 0, 255));
  ImageList_AddIcon(list_, red);
  ImageList_AddIcon(list_, blue);
  SendMessage(list, LVM_SETIMAGELIST, LVSIL_SMALL, static_cast<LPARAM>(list_.Value()));
  LVCOLUMN column{};
  column.mask = LVCF_WIDTH | LVCF_TEXT;
  column.cx = 180;
  column.pszText = const_cast<char*>("Applications");
  SendMessage(list, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
  const char* names[] = {"Paint Tool (PAINT.EXE)", "NOTEPAD.EXE"};
  for (int i = 0; i < 2; ++i) {
    LVITEM item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = i;
    // Crossed on purpose: row 0 takes image 1 (blue) and row 1 image 0 (red), so a list that used
    // the row number as the image index would fail.
    item.iImage = 1 - i;
    item.pszText = const_cast<char*>(names[i]);
    SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
  }
  ShowWindow(top, SW_SHOW);
  UpdateWindow(top);
  lumaro::dialog::WriteWindowImage(top, std::string(::testing::TempDir()) + "/list_view_images.png");
  HDC dc = GetDC(list);
  for (int i = 0; i < 2; ++i) {
    // The zero in row.left is also input: LVM_GETITEMRECT reads there which part is wanted, and 0
    // is LVIR_BOUNDS, the whole row.
    RECT row{};
    SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&row));
    EXPECT_GE(row.bottom - row.top, 17) << "a row as high as its image";
    // The image starts 2 pixels in, so 10 is 8 pixels into it, well away from the transparent
    // corner.
    EXPECT_EQ(GetPixel(dc, row.left + 10, row.top + 8), i == 0 ? RGB(0, 0, 255) : RGB(255, 0, 0)) << names[i];
    // The image is centred in the row's height: for a row from 20 to 37 its top is (20 + 37 - 16)
    // / 2 = 20.
    EXPECT_EQ(GetPixel(dc, row.left + 2, (row.top + row.bottom - 16) / 2), GetSysColor(COLOR_WINDOW))
        << "the image's transparent corner";
  }
  ReleaseDC(list, dc);
  DestroyWindow(top);
  DestroyIcon(red);
  DestroyIcon(blue);
}

}  // namespace
}  // namespace lumaro::dialog::test
