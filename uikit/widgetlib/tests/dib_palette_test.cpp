// Palettes and bitmaps from packed DIB resources, and refusal of bad DIBs.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "uikit/widgetlib/dib_palette.h"
#include "uikit/widgetlib/tests/fixture.h"

using namespace widgetlib;
using namespace widgetlib_test;

namespace {

// Builds packed DIBs in memory (header, colour table, pixels in one block) and checks what
// CreateTheBitmap and the resource loaders make of them. PackedDib gives colour table entry i the
// red value i and leaves the pixels zero, so a palette entry or pixel read back shows which index
// it came from. The tests then alter single header fields or bytes to get refused or unusual DIBs.
// Bitmaps and palettes that come back are deleted by the test that asked for them.
std::vector<BYTE> PackedDib(int width, int height, int bpp, int table_entries) {
  // Rows are padded to whole 32-bit units: 2 pixels at 24 bits are 48 bits, (48 + 31) / 32 = 2
  // units, so 8 bytes.
  int stride = ((width * bpp + 31) / 32) * 4;
  std::vector<BYTE> d(40 + 4 * table_entries + stride * std::abs(height), 0);
  BITMAPINFOHEADER h{};
  h.biSize = 40;
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = static_cast<WORD>(bpp);
  std::memcpy(d.data(), &h, 40);
  // An RGBQUAD is stored blue, green, red, reserved, which puts red at offset 2 of each four-byte
  // entry.
  for (int i = 0; i < table_entries; ++i) d[40 + 4 * i + 2] = static_cast<BYTE>(i);  // red = index
  return d;
}

}  // namespace

TEST(DibPalette, ColorTableSizeFollowsTheDepth) {
  struct { WORD bpp; UINT entries; } cases[] = {{1, 2}, {4, 16}, {8, 256}, {16, 0}, {24, 0}, {32, 0}};
  for (auto c : cases) {
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biBitCount = c.bpp;
    h.biClrUsed = 3;  // not read
    EXPECT_EQ(GetDIBColorTableSize(&h), c.entries) << c.bpp;
  }
}

TEST(DibPalette, LyingHeadersAreRefusedWithinTheResource) {
  struct Case {
    const char* what;
    std::vector<BYTE> dib;
    size_t cut;  // bytes removed from the end
  };
  std::vector<Case> cases;
  // 40 header bytes, 1024 of table and 64 of pixels make 1128; cutting one byte leaves the last
  // row incomplete.
  cases.push_back({"pixels past the end", PackedDib(8, 8, 8, 256), 1});
  // The table would end at byte 1064, but 1068 - 600 leaves 468 bytes.
  cases.push_back({"colour table past the end", PackedDib(1, 1, 8, 256), 600});
  auto tall = PackedDib(4, 4, 24, 0);
  // The data holds 4 rows of 12 bytes, while the header now claims 1,200,000 bytes of pixels.
  reinterpret_cast<BITMAPINFOHEADER*>(tall.data())->biHeight = 100000;
  cases.push_back({"height far beyond the data", tall, 0});
  auto v5 = PackedDib(4, 4, 24, 0);
  reinterpret_cast<BITMAPINFOHEADER*>(v5.data())->biSize = 124;
  cases.push_back({"another header size", v5, 0});
  cases.push_back({"shorter than a header", std::vector<BYTE>(39, 0), 0});
  auto rle = PackedDib(4, 4, 8, 256);
  // Everything else in this DIB is consistent, so the compression field alone has to cause the
  // refusal.
  reinterpret_cast<BITMAPINFOHEADER*>(rle.data())->biCompression = BI_RLE8;
  cases.push_back({"run-length coded", rle, 0});
  auto many = PackedDib(4, 4, 4, 16);
  reinterpret_cast<BITMAPINFOHEADER*>(many.data())->biClrUsed = 17;
  cases.push_back({"more colours used than 4 bits hold", many, 0});
  HDC screen = GetDC(HWND{});
  for (const Case& c : cases) {
    // An allocation of exactly the DIB's size: a read past it is caught.
    std::vector<BYTE> exact(c.dib.begin(), c.dib.end() - static_cast<long>(c.cut));
    // Starts as a non-null handle so that the check for null below proves the failed call cleared
    // it.
    HPALETTE palette = HPALETTE::FromValue(1);
    EXPECT_FALSE(CreateTheBitmap(exact.data(), exact.size(), screen, &palette, TRUE, TRUE)) << c.what;
    EXPECT_FALSE(palette) << c.what;
  }
  ReleaseDC(HWND{}, screen);
}

TEST(DibPalette, PaletteFromTheColourTableAndHalftoneWithoutOne) {
  auto dib = PackedDib(2, 2, 4, 16);
  HPALETTE palette;
  HDC screen = GetDC(HWND{});
  HBITMAP bitmap = CreateTheBitmap(dib.data(), dib.size(), screen, &palette, TRUE, TRUE);
  ASSERT_TRUE(bitmap);
  ASSERT_TRUE(palette);
  PALETTEENTRY e[16];
  ASSERT_EQ(GetPaletteEntries(palette, 0, 16, e), 16u);
  EXPECT_EQ(e[5].peRed, 5);
  // The reserved byte of the colour table entry must not turn up as palette flags.
  EXPECT_EQ(e[5].peFlags, 0);
  // Both handles are released here because the next call overwrites the palette variable.
  DeleteObject(palette);
  DeleteObject(bitmap);
  // Without a bitmap wanted nothing is returned but the palette.
  EXPECT_FALSE(CreateTheBitmap(dib.data(), dib.size(), screen, &palette, TRUE, FALSE));
  EXPECT_TRUE(palette);
  DeleteObject(palette);
  auto rgb = PackedDib(2, 2, 24, 0);
  EXPECT_FALSE(CreateTheBitmap(rgb.data(), rgb.size(), nullptr, &palette, TRUE, FALSE));
  EXPECT_FALSE(palette);  // no table and no DC: no palette
  bitmap = CreateTheBitmap(rgb.data(), rgb.size(), screen, &palette, TRUE, TRUE);
  EXPECT_TRUE(bitmap);
  ASSERT_TRUE(palette);
  // With a null buffer GetPaletteEntries returns the number of entries in the palette.
  EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 256u);  // the halftone palette
  DeleteObject(palette);
  DeleteObject(bitmap);
  ReleaseDC(HWND{}, screen);
}

class DibResourceTest : public FixtureTest {};

TEST_F(DibResourceTest, ScreenBitmapsHaveTheScreenFormatAndTheImagePixels) {
  HPALETTE palette = nullptr;
  HBITMAP red = LoadScreenBitmapResource(module_, kRed, &palette, TRUE);
  ASSERT_TRUE(red);
  BITMAP bm;
  GetObject(red, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmWidth, 8);
  EXPECT_EQ(bm.bmHeight, 6);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  HDC mem = CreateCompatibleDC(nullptr);
  SelectObject(mem, red);
  // The far corner of the 8x6 image, so the whole width and height must have been filled.
  EXPECT_EQ(GetPixel(mem, 7, 5), RGB(255, 0, 0));
  // The DC goes first: a bitmap cannot be deleted while it is selected into one.
  DeleteDC(mem);
  DeleteObject(red);
  EXPECT_TRUE(palette);
  DeleteObject(palette);
  // A 24-bit bitmap has no palette of its own.
  EXPECT_FALSE(LoadBitmapPalette(module_, kTrueColor));
  EXPECT_FALSE(LoadBitmapPalette(module_, 999));
  // Without a DC the load fails. The variable still holds the handle deleted above, so null
  // afterwards shows that the call reset it.
  EXPECT_FALSE(LoadBitmapResource(module_, kRed, HDC{}, &palette, TRUE));
  EXPECT_FALSE(palette);
}

TEST(DibPalette, AShorterTableOfColoursUsedIsFollowedByItsPixels) {
  auto dib = PackedDib(2, 1, 8, 3);
  // Puts the pixels at 40 + 3 * 4 = 52 in a DIB of 56 bytes. A full 256-entry table would place
  // them at 1064, far past the end.
  reinterpret_cast<BITMAPINFOHEADER*>(dib.data())->biClrUsed = 3;
  dib[40 + 12] = 2;  // the left pixel: colour 2 (red 2)
  dib[40 + 13] = 1;
  HDC screen = GetDC(HWND{});
  HPALETTE palette;
  HBITMAP bitmap = CreateTheBitmap(dib.data(), dib.size(), screen, &palette, TRUE, TRUE);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 3u);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(memory, bitmap);
  EXPECT_EQ(GetPixel(memory, 0, 0), RGB(2, 0, 0));
  EXPECT_EQ(GetPixel(memory, 1, 0), RGB(1, 0, 0));
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
  DeleteObject(palette);
  ReleaseDC(HWND{}, screen);
}
