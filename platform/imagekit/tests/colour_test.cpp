// Colour changes judged against ImageMagick's quantisation, and promotions.
#include <gtest/gtest.h>

#include <vector>

#include "platform/imagekit/imagekit.h"
#include "platform/imagekit/tests/kit_test_support.h"

namespace lumaro::kit::test {
namespace {

// Checks changes of depth, palette and size by turning records into RGB pixels and comparing those
// with the source, with ImageMagick's result or with bytes worked out by hand. LoadPhoto fills the
// fixture's record and keeps its pixels as the reference, since the conversions change a record in
// place. Tests that compare several conversions therefore copy the record first and free each
// copy. Dithered results are judged by averages over blocks or the whole image, exact promotions
// pixel by pixel.
class ColourTest : public KitTest {
 protected:
  // ImageMagick's own conversions start from the same photo.ppm, and the TIFF is uncompressed, so
  // both sides are measured against the same pixels. The return type must be void for ASSERT_EQ to
  // compile here.
  void LoadPhoto(int w, int h) {
    MakePhoto("photo", w, h);
    Sh("convert photo.ppm -compress none photo.tif");
    ASSERT_EQ(KitLoadFile(Win("photo.tif").c_str(), &bitmap_, 0), 1);
    original_ = RgbOf(bitmap_);
  }
  // The mean difference of 4 x 4 block averages: what an eye sees of dithering.
  static double BlockError(const Rgb& a, const Rgb& b) {
    // Flat grey 100 against a checkerboard of 0 and 200 gives 0 here, as both sum to 1600 in a
    // block, though each pixel is 100 off. Columns and rows beyond the last whole block are left
    // out; both images must have the same size and hold at least one block, or `n` stays 0.
    double sum = 0;
    int n = 0;
    for (int by = 0; by + 4 <= a.height; by += 4)
      for (int bx = 0; bx + 4 <= a.width; bx += 4)
        for (int k = 0; k < 3; ++k) {
          int sa = 0, sb = 0;
          for (int y = by; y < by + 4; ++y)
            for (int x = bx; x < bx + 4; ++x) sa += a.pixels[(y * a.width + x) * 3 + k], sb += b.pixels[(y * a.width + x) * 3 + k];
          sum += std::abs(sa - sb) / 16.0;
          ++n;
        }
    return sum / n;
  }
  Rgb original_;
};

TEST_F(ColourTest, OptimisedEightBitsWithDiffusionIsAsCloseAsImageMagicks) {
  LoadPhoto(160, 120);
  Sh("convert photo.ppm -dither FloydSteinberg -colors 256 -depth 8 magick.ppm");
  double theirs = MeanDifference(ParsePnm(ReadHost("magick.ppm")), original_);
  ASSERT_EQ(KitColorRes(&bitmap_, 8, kKitPaletteOptimised | kKitDitherDiffusion, nullptr, 0), 1);
  EXPECT_EQ(bitmap_.bits_per_pixel, 8);
  EXPECT_LE(bitmap_.colors, 256);
  double ours = MeanDifference(RgbOf(bitmap_), original_);
  // Ten per cent of slack: if ImageMagick's mean is 2.0, ours may reach 2.2.
  EXPECT_LE(ours, theirs * 1.1) << "ours " << ours << ", ImageMagick's " << theirs;
}

TEST_F(ColourTest, AGivenPaletteIsKeptAndDiffusionBeatsNearestColour) {
  LoadPhoto(96, 64);
  RGBQUAD palette[27];
  // A cube of three levels, 0, 127 and 254, with blue changing fastest, as RGBQUAD starts with
  // blue. Index 14 gives blue 14 % 3 = 2, green 14 / 3 % 3 = 1 and red 14 / 9 = 1: 254, 127, 127.
  for (int i = 0; i < 27; ++i)
    palette[i] = RGBQUAD{static_cast<BYTE>(i % 3 * 127), static_cast<BYTE>(i / 3 % 3 * 127), static_cast<BYTE>(i / 9 * 127), 0};
  KitBitmap nearest;
  KitInitBitmap(&nearest);
  KitCopyBitmap(&nearest, &bitmap_);
  ASSERT_EQ(KitColorRes(&nearest, 8, kKitPaletteGiven | kKitDitherNearest, palette, 27), 1);
  ASSERT_EQ(KitColorRes(&bitmap_, 8, kKitPaletteGiven | kKitDitherDiffusion, palette, 27), 1);
  EXPECT_EQ(bitmap_.colors, 27);
  std::vector<std::uint8_t> row(static_cast<size_t>(bitmap_.bytes_per_line));
  // Eight bits can hold 229 indexes that have no colour in a palette of 27.
  int outside = 0;
  for (int y = 0; y < bitmap_.height; ++y) {
    KitGetRow(&bitmap_, row.data(), y, bitmap_.bytes_per_line);
    for (int x = 0; x < bitmap_.width; ++x) outside += row[x] >= 27;
  }
  EXPECT_EQ(outside, 0);
  // Compared by blocks, because pixel by pixel the nearest colour is the closer one by definition.
  EXPECT_LT(BlockError(RgbOf(bitmap_), original_), BlockError(RgbOf(nearest), original_));
  KitFreeBitmap(&nearest);
}

TEST_F(ColourTest, OneBitWithDiffusionKeepsTheGreyMean) {
  LoadPhoto(128, 96);
  ASSERT_EQ(KitToGrey(&bitmap_), 1);
  Rgb grey = RgbOf(bitmap_);
  // Diffusion passes each pixel's error on to its neighbours, so the mean hardly moves; ordered
  // dithering compares with fixed thresholds and carries nothing over, hence the wider tolerance.
  struct Case { const char* what; std::uint32_t flags; double tolerance; } cases[] = {
      {"error diffusion", kKitDitherDiffusion, 2.0}, {"ordered", kKitDitherOrdered, 8.0}};
  for (const Case& c : cases) {
    KitBitmap one;
    KitInitBitmap(&one);
    KitCopyBitmap(&one, &bitmap_);
    ASSERT_EQ(KitColorRes(&one, 1, c.flags, nullptr, 0), 1);
    Rgb got = RgbOf(one);
    double a = 0, b = 0;
    // One channel of three is enough, since the record was made grey before it was copied.
    for (size_t i = 0; i < grey.pixels.size(); i += 3) a += grey.pixels[i], b += got.pixels[i];
    EXPECT_NEAR(a / (grey.pixels.size() / 3), b / (got.pixels.size() / 3), c.tolerance) << c.what;
    KitFreeBitmap(&one);
  }
}

TEST_F(ColourTest, PromotionsAreExact) {
  // White is index 0 and black index 1, so a promotion that took 0 for black would come out
  // inverted.
  RGBQUAD two[2] = {{255, 255, 255, 0}, {0, 0, 0, 0}};
  ASSERT_EQ(KitCreateBitmap(&bitmap_, 9, 3, 1, kKitBottomUp, two, 2), 1);
  // Nine pixels, 1010 0101 and 1: the last is the high bit of the second byte, which tests a row
  // that ends inside a byte.
  std::uint8_t row[4] = {0xA5, 0x80, 0, 0};
  KitPutRow(&bitmap_, row, 1, 4);
  Rgb before = RgbOf(bitmap_);
  ASSERT_EQ(KitColorRes(&bitmap_, 8, kKitDitherDiffusion, nullptr, 0), 1);
  EXPECT_EQ(bitmap_.colors, 2);
  EXPECT_EQ(bitmap_.palette[1].rgbRed, 0);
  EXPECT_EQ(MaxDifference(RgbOf(bitmap_), before), 0) << "1 to 8";
  ASSERT_EQ(KitColorRes(&bitmap_, 24, kKitPaletteNone, nullptr, 0), 1);
  EXPECT_EQ(MaxDifference(RgbOf(bitmap_), before), 0) << "8 to 24";
  LoadPhoto(40, 30);
  ASSERT_EQ(KitColorRes(&bitmap_, 8, kKitPaletteOptimised | kKitDitherDiffusion, nullptr, 0), 1);
  Rgb eight = RgbOf(bitmap_);
  for (int depth : {16, 24, 32}) {
    KitBitmap deep;
    KitInitBitmap(&deep);
    KitCopyBitmap(&deep, &bitmap_);
    ASSERT_EQ(KitColorRes(&deep, depth, kKitPaletteNone, nullptr, 0), 1);
    // Sixteen bits leave at least five to a channel; dropping the low three moves a value by at
    // most 7, as 255 to 248. The deeper formats hold all eight and must match exactly.
    EXPECT_LE(MaxDifference(RgbOf(deep), eight), depth == 16 ? 7 : 0) << "8 to " << depth;
    KitFreeBitmap(&deep);
  }
  EXPECT_EQ(KitIsGrey(&bitmap_), 0);
  ASSERT_EQ(KitToGrey(&bitmap_), 1);
  EXPECT_EQ(KitIsGrey(&bitmap_), 1);
}

// Without dithering a palette record's new indexes follow from its own, a
// row at a time; the bits past the last pixel stay clear.
TEST_F(ColourTest, UndetheredPaletteChangesMapEachIndex) {
  struct Case {
    const char* what;
    int from_bits, width, to_bits;
    std::uint32_t flags;
    std::vector<std::uint8_t> row, expected;
  };
  // Made only for the palette it gets when none is passed, so it must live until the last case has
  // used it.
  KitBitmap vga;
  KitInitBitmap(&vga);
  ASSERT_EQ(KitCreateBitmap(&vga, 1, 1, 4, kKitTopDown, nullptr, 0), 1);
  // In the first case 0xA5 is 1010 0101, which gives F0 F0 0F 0F, and the three pixels 011 of 0x60
  // give 0F F0 with an empty last half byte. In the third, 0xFF has bits set past pixel 9, and
  // they must not reach the result. In the last, indexes 0, 15, 7, 8, 4 become 0, 1, 1, 1, 0, so
  // 0x70.
  const Case cases[] = {
      // black 0 and white 1 onto the 16 colours: black 0, white 15
      {"1 bit onto given 16 colours", 1, 11, 4, kKitPaletteGiven, {0xA5, 0x60, 0, 0},
       {0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0xF0, 0x00, 0x00}},
      {"1 bit onto 16 colours, whole bytes", 1, 16, 4, kKitPaletteGiven, {0xA5, 0x0F, 0, 0},
       {0xF0, 0xF0, 0x0F, 0x0F, 0x00, 0x00, 0xFF, 0xFF}},
      {"1 bit onto 16 colours, an even part byte", 1, 10, 4, kKitPaletteGiven, {0xA5, 0xFF, 0, 0},
       {0xF0, 0xF0, 0x0F, 0x0F, 0xFF, 0x00, 0x00, 0x00}},
      // black, white, light grey, grey (lightness 128 is nearer white), navy
      {"16 colours onto black and white by lightness", 4, 5, 1, kKitPaletteFixed, {0x0F, 0x78, 0x40, 0},
       {0x70, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    KitBitmap b;
    KitInitBitmap(&b);
    ASSERT_EQ(KitCreateBitmap(&b, c.width, 1, c.from_bits, kKitTopDown, nullptr, 0), 1) << c.what;
    KitPutRow(&b, c.row.data(), 0, static_cast<int>(c.row.size()));
    ASSERT_EQ(KitColorRes(&b, c.to_bits, c.flags, c.flags == kKitPaletteGiven ? vga.palette : nullptr,
                          c.flags == kKitPaletteGiven ? vga.colors : 0),
              1)
        << c.what;
    // Read at the full length of the expected row, so the padding is compared too.
    std::vector<std::uint8_t> row(c.expected.size());
    KitGetRow(&b, row.data(), 0, static_cast<int>(row.size()));
    EXPECT_EQ(row, c.expected) << c.what;
    KitFreeBitmap(&b);
  }
  KitFreeBitmap(&vga);
}

class ResizeTest : public KitTest {};

TEST_F(ResizeTest, SmoothSizeOfAOneBitPageKeepsThinLines) {
  RGBQUAD wb[2] = {{255, 255, 255, 0}, {0, 0, 0, 0}};
  ASSERT_EQ(KitCreateBitmap(&bitmap_, 40, 40, 1, kKitTopDown, wb, 2), 1);
  // A one-pixel vertical line at x = 13 and a horizontal one at y = 22.
  for (int y = 0; y < 40; ++y) {
    std::uint8_t row[8] = {};
    // Column 13 is bit 0x04 of byte 1. Five bytes of 0xFF below are the 40 pixels of a row,
    // leaving the three padding bytes clear.
    row[13 / 8] |= 0x80 >> (13 % 8);
    if (y == 22) std::fill(row, row + 5, 0xFF);
    KitPutRow(&bitmap_, row, y, 8);
  }
  KitBitmap nearest;
  KitInitBitmap(&nearest);
  // This must come before the smooth call, which has no target and so replaces bitmap_ itself.
  ASSERT_EQ(KitSize(&bitmap_, 10, 10, kKitSizeNearest, &nearest), 1);
  ASSERT_EQ(KitSize(&bitmap_, 10, 10, kKitSizeSmooth, nullptr), 1);
  Rgb smooth = RgbOf(bitmap_), near = RgbOf(nearest);
  int smooth_column = 0, nearest_column = 0, smooth_row = 0;
  // Cells are 4 x 4 pixels, so column 13 falls in cell 13 / 4 = 3 and row 22 in cell 22 / 4 = 5.
  for (int y = 0; y < 10; ++y) smooth_column += smooth.pixels[(y * 10 + 3) * 3] == 0, nearest_column += near.pixels[(y * 10 + 3) * 3] == 0;
  for (int x = 0; x < 10; ++x) smooth_row += smooth.pixels[(5 * 10 + x) * 3] == 0;
  EXPECT_EQ(smooth_column, 10);
  EXPECT_EQ(smooth_row, 10);
  EXPECT_LT(nearest_column, 10);  // nearest pixel loses the line
  KitFreeBitmap(&nearest);
  // Enlarging repeats pixels.
  ASSERT_EQ(KitSize(&bitmap_, 20, 20, kKitSizeSmooth, nullptr), 1);
  Rgb big = RgbOf(bitmap_);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      ASSERT_EQ(big.pixels[(y * 20 + x) * 3], smooth.pixels[(y / 2 * 10 + x / 2) * 3]) << x << "," << y;
}

TEST_F(ResizeTest, ResampleToHalfIsTheAreaAverage) {
  MakePhoto("photo", 80, 60);
  Sh("convert photo.ppm -compress none photo.tif && convert photo.ppm -filter Box -resize 50% -depth 8 half.ppm");
  ASSERT_EQ(KitLoadFile(Win("photo.tif").c_str(), &bitmap_, 0), 1);
  ASSERT_EQ(KitResample(&bitmap_, 40, 30, nullptr), 1);
  // At half size the box filter averages 2 x 2 pixels; a difference of 1 allows for rounding.
  EXPECT_LE(MaxDifference(RgbOf(bitmap_), ParsePnm(ReadHost("half.ppm"))), 1);
  // A palette image comes back at its own depth and palette.
  ASSERT_EQ(KitColorRes(&bitmap_, 4, kKitPaletteFixed, nullptr, 0), 1);
  // Averaging blends colours that the 16-entry palette lacks, so the result has to be matched back
  // to it.
  ASSERT_EQ(KitResample(&bitmap_, 20, 15, nullptr), 1);
  EXPECT_EQ(bitmap_.bits_per_pixel, 4);
  EXPECT_EQ(bitmap_.colors, 16);
}

}  // namespace
}  // namespace lumaro::kit::test
