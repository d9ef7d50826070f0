// Painting records into a 32-bit memory DC with the display modes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/imagekit/imagekit.h"
#include "platform/imagekit/tests/kit_test_support.h"

namespace lumaro::kit::test {
namespace {

// Paints into a 64 x 48 DIB section whose memory the tests read directly. Pixels that were not
// painted keep the colour of the last Fill, so stray output shows up.
class PaintTest : public KitTest {
 protected:
  void SetUp() override {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = kWidth;
    // A negative height makes the rows run from the top down, which lets At index with y * kWidth
    // + x.
    h.biHeight = -kHeight;
    h.biPlanes = 1;
    h.biBitCount = 32;
    void* bits = nullptr;
    surface_ = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&h), DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels_ = static_cast<std::uint32_t*>(bits);
    dc_ = CreateCompatibleDC(nullptr);
    SelectObject(dc_, surface_);
    Fill(0x000000FF);  // blue: what painting must leave alone
  }
  // The DC goes first, because a bitmap cannot be deleted while it is selected into one.
  void TearDown() override {
    DeleteDC(dc_);
    DeleteObject(surface_);
  }
  void Fill(std::uint32_t bgrx) {
    for (int i = 0; i < kWidth * kHeight; ++i) pixels_[i] = bgrx;
  }
  // The unused top byte is masked off, since painting may leave anything there. The result reads
  // 0xRRGGBB, the reverse of a COLORREF.
  std::uint32_t At(int x, int y) const { return pixels_[y * kWidth + x] & 0xFFFFFF; }
  // The 8 x 4 one-bit fixture, index 1 black (a fax page's palette).
  void MakeFixture() {
    RGBQUAD wb[2] = {{255, 255, 255, 0}, {0, 0, 0, 0}};
    ASSERT_EQ(KitCreateBitmap(&bitmap_, 8, 4, 1, kKitBottomUp, wb, 2), 1);
    // Row 0 is the top row even though the record is bottom-up. Bits run from left to right: the
    // first cell takes 10 from row 0 and 00 from row 1, which is one black pixel.
    const std::uint8_t rows[4] = {0b10001100, 0b00001101, 0b11000000, 0b11000010};
    for (int y = 0; y < 4; ++y) {
      // Eight pixels need one byte, but rows are padded to four.
      std::uint8_t row[4] = {rows[y], 0, 0, 0};
      KitPutRow(&bitmap_, row, y, 4);
    }
  }

  static constexpr int kWidth = 64;
  static constexpr int kHeight = 48;
  HBITMAP surface_ = nullptr;
  // Points into the memory of surface_ and is valid only until TearDown deletes it.
  std::uint32_t* pixels_ = nullptr;
  HDC dc_ = nullptr;
};

TEST_F(PaintTest, OneBitFixtureAtHalfSizeInEachMode) {
  MakeFixture();
  // Black cells per 2 x 2 cell: 1 0 4 1 / 4 0 0 1.
  struct Case { const char* what; std::uint32_t mode; std::uint32_t expected[8]; } cases[] = {
      {"normal: each cell's first pixel", 0,
       {0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
      {"favour black: any black", kKitDisplayFavourBlack,
       {0x000000, 0xFFFFFF, 0x000000, 0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000}},
      {"scale to grey: the white fraction", kKitDisplayScaleToGrey,
       {0xBFBFBF, 0xFFFFFF, 0x000000, 0xBFBFBF, 0x000000, 0xFFFFFF, 0xFFFFFF, 0xBFBFBF}},
  };
  // The 8 x 4 record shrinks into 4 x 2, so each painted pixel stands for four. One black of four
  // gives 255 * 3 / 4 = 191, or 0xBF. The last cell tells the modes apart: its first pixel is
  // white but another is black, so it comes out white, black and grey in turn.
  for (const Case& c : cases) {
    Fill(0x0000FF);
    KitSetDisplayMode(c.mode);
    RECT dest{10, 20, 14, 22};
    ASSERT_EQ(KitPaint(dc_, &bitmap_, nullptr, nullptr, &dest, nullptr, SRCCOPY), 1) << c.what;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(At(10 + i % 4, 20 + i / 4), c.expected[i]) << c.what << " cell " << i;
    // A rectangle's right edge is exclusive, so x = 14 must stay blue just as x = 9 does.
    EXPECT_EQ(At(9, 20), 0x0000FFu) << c.what;
    EXPECT_EQ(At(14, 21), 0x0000FFu) << c.what;
  }
}

TEST_F(PaintTest, FullSizeIsExactForEveryDepth) {
  MakePhoto("photo", 40, 30);
  Sh("convert photo.ppm -compress none photo.tif");
  ASSERT_EQ(KitLoadFile(Win("photo.tif").c_str(), &bitmap_, 0), 1);
  // The photo is loaded at 24 bits, so that depth is tested without a conversion. The others each
  // convert a fresh copy, which keeps losses from adding up.
  for (int depth : {24, 32, 16, 8, 4, 1}) {
    KitBitmap copy;
    KitInitBitmap(&copy);
    KitCopyBitmap(&copy, &bitmap_);
    if (depth != 24) KitColorRes(&copy, depth, kKitPaletteOptimised | kKitDitherDiffusion, nullptr, 0);
    // Taken after the conversion, so the colours lost to a small palette do not count as painting
    // errors.
    Rgb expected = RgbOf(copy);
    // At full size there is nothing to average, so the smoothing modes must give the same pixels
    // as mode 0.
    for (std::uint32_t mode : {0u, kKitDisplaySmooth | kKitDisplayScaleToGrey}) {
      Fill(0x0000FF);
      KitSetDisplayMode(mode);
      // 40 x 30 is the photo's own size. The odd offset of 3, 2 would reveal a painting that
      // ignores the position.
      RECT dest{3, 2, 43, 32};
      ASSERT_EQ(KitPaint(dc_, &copy, nullptr, nullptr, &dest, nullptr, SRCCOPY), 1);
      int wrong = 0;
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
          const std::uint8_t* p = &expected.pixels[(y * 40 + x) * 3];
          // Counting gives one failure message per pass instead of up to 1200.
          wrong += At(3 + x, 2 + y) != static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
        }
      EXPECT_EQ(wrong, 0) << depth << " bits, mode " << mode;
    }
    KitFreeBitmap(&copy);
  }
}

TEST_F(PaintTest, ScaleToGreyIsImageMagicksBoxFilterOfAFaxPage) {
  MakeFaxPage("page", 240, 160, "Box filter");
  // Both sides start from the same page.pbm: the kit shrinks it while painting, ImageMagick
  // beforehand. At 25% each pixel is the mean of 4 x 4 = 16 source pixels.
  Sh("convert page.pbm -compress group4 page.tif && convert page.pbm -filter Box -resize 25% -depth 8 grey.pgm");
  ASSERT_EQ(KitLoadFile(Win("page.tif").c_str(), &bitmap_, 0), 1);
  KitSetDisplayMode(kKitDisplayScaleToGrey);
  RECT dest{0, 0, 60, 40};
  ASSERT_EQ(KitPaint(dc_, &bitmap_, nullptr, nullptr, &dest, nullptr, SRCCOPY), 1);
  Rgb judged = ParsePnm(ReadHost("grey.pgm"));
  ASSERT_EQ(judged.width, 60);
  int worst = 0;
  // Both images are grey, so one channel is enough. ParsePnm repeats the grey sample three times,
  // hence the factor of 3. A difference of 1 is left for rounding.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) worst = std::max(worst, std::abs(static_cast<int>(At(x, y) & 0xFF) - judged.pixels[(y * 60 + x) * 3]));
  EXPECT_LE(worst, 1);
}

TEST_F(PaintTest, ClipsLeaveEverythingOutsideThemUntouched) {
  ASSERT_EQ(KitCreateBitmap(&bitmap_, 50, 50, 24, kKitTopDown, nullptr, 0), 1);
  KitFillBitmap(&bitmap_, RGB(255, 0, 0));
  struct Case { const char* what; RECT src_clip; RECT dest_clip; RECT dc_clip; RECT painted; } cases[] = {
      {"a source clip of 40 rows", {0, 5, 50, 45}, {0, 0, 64, 48}, {0, 0, 64, 48}, {0, 5, 50, 45}},
      {"a destination clip", {0, 0, 50, 50}, {10, 10, 20, 30}, {0, 0, 64, 48}, {10, 10, 20, 30}},
      {"the DC's clip", {0, 0, 50, 50}, {0, 0, 64, 48}, {30, 0, 40, 8}, {30, 0, 40, 8}},
  };
  // Source and destination are both 50 x 50, so a source clip of rows 5 to 44 lands on the same
  // surface rows. The surface has only 48 rows and cuts off the last two.
  for (const Case& c : cases) {
    Fill(0x0000FF);
    // IntersectClipRect can only narrow a region, so the clip of the previous case has to be
    // dropped first.
    SelectClipRgn(dc_, nullptr);
    IntersectClipRect(dc_, c.dc_clip.left, c.dc_clip.top, c.dc_clip.right, c.dc_clip.bottom);
    RECT dest{0, 0, 50, 50};
    ASSERT_EQ(KitPaint(dc_, &bitmap_, nullptr, &c.src_clip, &dest, &c.dest_clip, SRCCOPY), 1) << c.what;
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        // Right and bottom are exclusive: the DC's clip leaves columns 30 to 39 and rows 0 to 7,
        // which is 80 red pixels.
        bool inside = x >= c.painted.left && x < c.painted.right && y >= c.painted.top && y < c.painted.bottom;
        wrong += At(x, y) != (inside ? 0xFF0000u : 0x0000FFu);
      }
    EXPECT_EQ(wrong, 0) << c.what;
  }
  SelectClipRgn(dc_, nullptr);
}

TEST_F(PaintTest, SmoothShrinkOfColourAveragesItsCells) {
  ASSERT_EQ(KitCreateBitmap(&bitmap_, 40, 40, 24, kKitBottomUp, nullptr, 0), 1);
  // Stripes one pixel wide of red and green: a quarter size averages them.
  std::vector<std::uint8_t> row(static_cast<size_t>(bitmap_.bytes_per_line));
  for (int x = 0; x < 40; ++x) {
    // Bytes go blue, green, red, so even columns are red and odd ones green.
    row[x * 3] = 0;
    row[x * 3 + 1] = x % 2 ? 200 : 0;
    row[x * 3 + 2] = x % 2 ? 0 : 200;
  }
  for (int y = 0; y < 40; ++y) KitPutRow(&bitmap_, row.data(), y, bitmap_.bytes_per_line);
  KitSetDisplayMode(kKitDisplaySmooth);
  RECT dest{0, 0, 10, 10};
  ASSERT_EQ(KitPaint(dc_, &bitmap_, nullptr, nullptr, &dest, nullptr, SRCCOPY), 1);
  for (int x = 0; x < 10; ++x) {
    std::uint32_t p = At(x, 5);
    // A cell is four columns wide, two of each colour, so red and green both average (200 + 200) /
    // 4 = 100.
    EXPECT_NEAR(static_cast<int>(p >> 16 & 0xFF), 100, 2) << x;
    EXPECT_NEAR(static_cast<int>(p >> 8 & 0xFF), 100, 2) << x;
  }
  KitSetDisplayMode(0);
  ASSERT_EQ(KitPaint(dc_, &bitmap_, nullptr, nullptr, &dest, nullptr, SRCCOPY), 1);
  EXPECT_EQ(At(0, 0), 0xC80000u);  // nearest: the cell's first pixel, red
}

TEST_F(PaintTest, PaintRowsPutsScanRowsWhereTheyFall) {
  ASSERT_EQ(KitCreateBitmap(&bitmap_, 20, 20, 8, kKitTopDown, nullptr, 0), 1);
  // Five rows of index 255. The record was created without a palette, and that index is expected
  // to paint white.
  std::vector<std::uint8_t> rows(static_cast<size_t>(bitmap_.bytes_per_line) * 5, 255);
  RECT dest{0, 0, 20, 20};
  ASSERT_EQ(KitPaintRows(dc_, &bitmap_, rows.data(), 10, 5, &dest, SRCCOPY), 1);
  EXPECT_EQ(At(0, 9), 0x0000FFu);
  EXPECT_EQ(At(0, 10), 0xFFFFFFu);
  EXPECT_EQ(At(19, 14), 0xFFFFFFu);
  EXPECT_EQ(At(0, 15), 0x0000FFu);
}

TEST_F(PaintTest, PaintPalettes) {
  MakeFixture();
  HPALETTE palette = nullptr;
  ASSERT_EQ(KitCreatePaintPalette(dc_, &bitmap_, &palette), 1);
  PALETTEENTRY entries[256];
  // Asking for 256 entries returns how many there are: a 1-bit record needs its own two colours,
  // scaling to grey a full ramp in which entry 128 is the grey 128.
  EXPECT_EQ(GetPaletteEntries(palette, 0, 256, entries), 2u);
  // The second call overwrites the handle, so the first palette has to be deleted before it.
  DeleteObject(palette);
  KitSetDisplayMode(kKitDisplayScaleToGrey);
  ASSERT_EQ(KitCreatePaintPalette(dc_, &bitmap_, &palette), 1);
  EXPECT_EQ(GetPaletteEntries(palette, 0, 256, entries), 256u);
  EXPECT_EQ(entries[128].peRed, 128);
  DeleteObject(palette);
}

// A colour page is painted with the palette its 8-bit copy would get.
TEST_F(PaintTest, AColourPagesPaintPaletteIsTheOptimisedPaletteOfItsEightBitCopy) {
  KitBitmap page, copy;
  KitInitBitmap(&page);
  KitInitBitmap(&copy);
  ASSERT_EQ(KitCreateBitmap(&page, 90, 70, 24, kKitBottomUp, nullptr, 0), 1);
  std::vector<std::uint8_t> row(static_cast<size_t>(page.bytes_per_line));
  for (int y = 0; y < 70; ++y) {
    for (int x = 0; x < 90; ++x) {
      // x * 2 reaches 178 and y * 3 reaches 207, so neither wraps and all 6300 pixels differ in
      // colour. No palette of 256 can hold them, and one has to be computed. Red does wrap: 158 *
      // 5 = 790 becomes 22.
      row[static_cast<size_t>(x) * 3] = static_cast<std::uint8_t>(x * 2);
      row[static_cast<size_t>(x) * 3 + 1] = static_cast<std::uint8_t>(y * 3);
      row[static_cast<size_t>(x) * 3 + 2] = static_cast<std::uint8_t>((x + y) * 5);
    }
    KitPutRow(&page, row.data(), y, page.bytes_per_line);
  }
  ASSERT_EQ(KitCopyBitmap(&copy, &page), 1);
  ASSERT_EQ(KitColorRes(&copy, 8, kKitPaletteOptimised, nullptr, 0), 1);
  HPALETTE palette = nullptr;
  ASSERT_EQ(KitCreatePaintPalette(dc_, &page, &palette), 1);
  PALETTEENTRY entries[256];
  // Has to hold before the loop below, which reads entries up to copy.colors.
  ASSERT_EQ(GetPaletteEntries(palette, 0, 256, entries), static_cast<UINT>(copy.colors));
  // Guards against a match of two nearly empty palettes.
  EXPECT_GT(copy.colors, 200);
  int wrong = 0;
  for (int i = 0; i < copy.colors; ++i) {
    const RGBQUAD& want = copy.palette[i];
    const PALETTEENTRY& got = entries[i];
    // PALETTEENTRY starts with red and RGBQUAD with blue, so the fields are compared by name and
    // not as raw bytes.
    if (got.peRed != want.rgbRed || got.peGreen != want.rgbGreen || got.peBlue != want.rgbBlue) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
  DeleteObject(palette);
  KitFreeBitmap(&page);
  KitFreeBitmap(&copy);
}

}  // namespace
}  // namespace lumaro::kit::test
