// Icons drawn with their masks, from bitmaps, icon resources and the standard set.
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/kernel/modules.h"
#include "platform/paint/cursors.h"
#include "platform/paint/icons.h"
#include "platform/paint/paint.h"
#include "platform/testing/test_root.h"

namespace {

// Draws icons and cursors onto small in-memory bitmaps and reads single pixels back to see which
// came from the image and which were left alone. Each Canvas is a colour bitmap filled with one
// known colour and selected into its own DC, and serves both as a source for an icon's image or
// mask and as a target. The fill is chosen to differ from the colours expected of the drawing, so
// an untouched pixel shows. The bitmap stays selected for the canvas's life, which is why the
// destructor deletes the DC first. The resource tests also need the fixture module to be loadable
// by name.
struct Canvas {
  Canvas(int w, int h, COLORREF fill) {
    dc = CreateCompatibleDC(nullptr);
    HDC screen = GetDC(HWND{});
    bitmap = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(HWND{}, screen);
    SelectObject(dc, bitmap);
    RECT r{0, 0, w, h};
    HBRUSH b = CreateSolidBrush(fill);
    FillRect(dc, &r, b);
    DeleteObject(b);
  }
  ~Canvas() {
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  HDC dc;
  HBITMAP bitmap;
};

}  // namespace

TEST(Icons, MaskKeepsTheBackgroundAndImageIsDrawnElsewhere) {
  // A white mask pixel with a black image pixel leaves the target as it is: (screen AND 1s) XOR 0.
  // Only pixel 1 has a black mask, which clears the screen there so that the image's green comes
  // out unchanged.
  Canvas image(4, 1, RGB(0, 0, 0)), mask(4, 1, RGB(255, 255, 255));
  SetPixel(image.dc, 1, 0, RGB(0, 200, 0));
  SetPixel(mask.dc, 1, 0, RGB(0, 0, 0));
  SelectObject(image.dc, GetStockObject(BLACK_BRUSH));
  ICONINFO info{TRUE, 0, 0, mask.bitmap, image.bitmap};
  HICON icon = CreateIconIndirect(&info);
  ASSERT_TRUE(icon);
  Canvas target(6, 2, RGB(10, 20, 30));
  EXPECT_TRUE(DrawIcon(target.dc, 1, 1, icon));
  // Drawn at x = 1, icon pixel 1 lands on target x = 2, while x = 1 and x = 4 are the masked
  // pixels 0 and 3.
  EXPECT_EQ(GetPixel(target.dc, 2, 1), RGB(0, 200, 0));
  EXPECT_EQ(GetPixel(target.dc, 1, 1), RGB(10, 20, 30));
  EXPECT_EQ(GetPixel(target.dc, 4, 1), RGB(10, 20, 30));
  ICONINFO back{};
  ASSERT_TRUE(GetIconInfo(icon, &back));
  BITMAP bm;
  GetObject(back.hbmMask, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmWidth, 4);
  // The mask went in as a colour bitmap and comes back with one bit per pixel.
  EXPECT_EQ(bm.bmBitsPixel, 1);
  DeleteObject(back.hbmMask);
  DeleteObject(back.hbmColor);
  EXPECT_TRUE(DestroyIcon(icon));
  // Once destroyed, the handle must be refused by a second destroy and by drawing.
  EXPECT_FALSE(DestroyIcon(icon));
  EXPECT_FALSE(DrawIcon(target.dc, 0, 0, icon));
}

TEST(Icons, StandardIconsAreDrawnWithTheirColours) {
  HICON warning = LoadIcon(HINSTANCE{}, IDI_EXCLAMATION);
  HICON error = LoadIcon(HINSTANCE{}, IDI_ERROR);
  ASSERT_TRUE(warning && error);
  EXPECT_EQ(LoadIcon(HINSTANCE{}, IDI_WARNING), warning);  // made once
  Canvas target(32, 32, RGB(0, 128, 128));
  DrawIcon(target.dc, 0, 0, warning);
  EXPECT_EQ(GetPixel(target.dc, 0, 0), RGB(0, 128, 128));   // outside the triangle
  EXPECT_EQ(GetPixel(target.dc, 6, 28), RGB(255, 255, 0));  // inside it
  // Goes over the warning icon on the same canvas; the checked pixel must be the error icon's own
  // red.
  DrawIcon(target.dc, 0, 0, error);
  EXPECT_EQ(GetPixel(target.dc, 16, 3), RGB(255, 0, 0));
}

class IconResourceTest : public lumaro::test::RootedTest {};

TEST_F(IconResourceTest, LoadsTheImageOfTheAskedSize) {
  HMODULE module = LoadLibrary("painticons.dll");
  ASSERT_TRUE(module);
  HICON big = LoadIcon(module, MAKEINTRESOURCE(301));
  ASSERT_TRUE(big);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(big, &info));
  BITMAP bm;
  GetObject(info.hbmColor, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmWidth, 32);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  Canvas target(32, 32, RGB(255, 255, 255));
  DrawIcon(target.dc, 0, 0, big);
  // A pixel near the corner and one at the centre tell the image's two colours apart; the 16 x 16
  // image is checked at the matching places.
  EXPECT_EQ(GetPixel(target.dc, 2, 2), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(target.dc, 16, 16), RGB(255, 0, 0));
  HICON small = HandleCast<HICON>(LoadImage(module, MAKEINTRESOURCE(301), IMAGE_ICON, 16, 16, 0));
  ASSERT_TRUE(small);
  Canvas little(16, 16, RGB(255, 255, 255));
  DrawIcon(little.dc, 0, 0, small);
  EXPECT_EQ(GetPixel(little.dc, 1, 1), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(little.dc, 8, 8), RGB(255, 0, 0));
  EXPECT_FALSE(LoadIcon(module, MAKEINTRESOURCE(999)));
  DestroyIcon(big);
  DestroyIcon(small);
  FreeLibrary(module);
}

TEST_F(IconResourceTest, AModulesCursorIsItsCursorFileWithItsHotSpot) {
  HMODULE module = LoadLibrary("painticons.dll");
  ASSERT_TRUE(module);
  HCURSOR hand = LoadCursor(module, MAKEINTRESOURCE(10751));
  ASSERT_TRUE(hand);
  EXPECT_EQ(LoadCursor(module, MAKEINTRESOURCE(10751)), hand) << "loaded once";
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(hand, &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, 12u);
  EXPECT_EQ(info.yHotspot, 3u);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  Canvas target(32, 32, RGB(0, 128, 0));
  // Cursors go through the same drawing and GetIconInfo calls as icons, with fIcon false and the
  // hot spot filled in.
  DrawIcon(target.dc, 0, 0, hand);
  EXPECT_EQ(GetPixel(target.dc, 12, 10), RGB(0, 0, 0)) << "the cursor's bar";
  EXPECT_EQ(GetPixel(target.dc, 2, 2), RGB(255, 255, 255));
  EXPECT_NE(LoadCursor(module, MAKEINTRESOURCE(10752)), hand) << "a number without a resource: a blank cursor of its own";
  EXPECT_NE(LoadCursor(HINSTANCE{}, IDC_HAND), hand);
  // SetCursor returns the cursor it replaces, which is put back before the module is freed so that
  // the fixture's cursor does not stay current.
  HCURSOR before = SetCursor(hand);
  EXPECT_EQ(GetCursor(), hand);
  SetCursor(before);
  FreeLibrary(module);
}
