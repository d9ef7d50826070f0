// The kit's editing operations judged by ImageMagick on pictures it drew:
// each filter within its stated tolerance, exact pixel moves and combines,
// every operation confined to a region, and the checks of bad parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "platform/gdi/gdi.h"
#include "platform/imagekit/edit_ops.h"
#include "platform/imagekit/tests/kit_test_support.h"

namespace lumaro::kit::test {
namespace {

// Each test edits bitmap_ with the kit and pic.ppm with ImageMagick, then compares the two as flat
// RGB samples. Load has to run first, since it makes both copies of the picture.
class EditOpsTest : public KitTest {
 protected:
  // A plasma-like colour picture (or its grey) from ImageMagick, loaded.
  void Load(bool grey = false) {
    // The size of 96 x 72 is relied on further down: by the clipping checks, by the tiled pattern,
    // and by the mosaic row, whose blocks of 8 divide it evenly.
    Sh("convert -size 96x72 plasma:fractal -seed 11 -blur 0x1 -depth 8 " + std::string(grey ? "-colorspace gray " : "") +
       "-type " + (grey ? "Grayscale" : "TrueColor") + " -compress none pic.tif");
    // The PPM is converted from the TIFF instead of being drawn again, so both sides start from
    // identical pixels.
    Sh("convert pic.tif -depth 8 pic.ppm");
    // Tests call Load repeatedly, so the previous picture is released before the record is
    // initialised again; the other order would lose its memory.
    KitFreeBitmap(&bitmap_);
    KitInitBitmap(&bitmap_);
    // The ASSERT macros return from the enclosing function, so Load has to stay a void function.
    ASSERT_EQ(KitLoadFile(Win("pic.tif").c_str(), &bitmap_, 0), 1);
    ASSERT_EQ(bitmap_.bits_per_pixel, grey ? 8 : 24);
  }
  // Takes operators that follow the input picture on the command line, with shell quoting already
  // in place. It reads pic.ppm, which the kit's edits never touch, so it can run before or after
  // them. Each call overwrites magick.ppm.
  Rgb Magick(const std::string& args) {
    Sh("convert pic.ppm " + args + " -depth 8 magick.ppm");
    return ParsePnm(ReadHost("magick.ppm"));
  }
  // The largest difference away from a border of `edge` pixels.
  static int InnerMax(const Rgb& a, const Rgb& b, int edge) {
    // A size mismatch gives -1, which is below every tolerance. A caller that only sets an upper
    // limit would take it for a match, while a comparison with 0 fails as it should.
    if (a.width != b.width || a.height != b.height) return -1;
    int worst = 0;
    // With an edge of 6 on a 96 x 72 picture this visits x from 6 to 89 and y from 6 to 65.
    // Filters with a window, such as the 5 x 5 median, reach past the picture near its border,
    // where the result depends on how missing neighbours are filled in.
    for (int y = edge; y < a.height - edge; ++y)
      for (int x = edge; x < a.width - edge; ++x)
        for (int c = 0; c < 3; ++c) {
          // Samples are packed three to a pixel with no row padding: at width 96, the red of pixel
          // (6, 6) is at (6 * 96 + 6) * 3 = 1746.
          const size_t i = (static_cast<size_t>(y) * a.width + x) * 3 + c;
          worst = std::max(worst, std::abs(a.pixels[i] - b.pixels[i]));
        }
    return worst;
  }
  // Judges the whole picture by its mean error, for filters that agree closely but not within a
  // fixed number of levels. The limit of 30 used below corresponds to a mean square error of about
  // 65, or roughly 8 levels. A size mismatch returns 0 and so fails that limit.
  static double Psnr(const Rgb& a, const Rgb& b) {
    if (a.width != b.width || a.height != b.height) return 0;
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) sum += std::pow(a.pixels[i] - b.pixels[i], 2);
    const double mse = sum / static_cast<double>(a.pixels.size());
    // Identical pictures have no error to divide by, so they get a fixed high score.
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
  }
};

TEST_F(EditOpsTest, FiltersAgreeWithImageMagick) {
  // One row pairs a kit call with the ImageMagick operators that should give the same picture. To
  // add a filter, add a row; the loop below needs no change.
  struct Case {
    const char* what;
    // The equalising and intensity rows use a grey page, where each pixel has a single level to
    // count or test.
    bool grey;
    // Several amounts are in thousandths: contrast 300 is a factor of 1.3 around level 128, so 200
    // becomes about 222, and brightness 300 adds 30 % of full scale. Gamma is in hundredths, 220
    // for 2.2.
    std::function<int(KitBitmap*)> ours;
    // Some arguments need converting. Modulate's hue of 150 is a turn of (150 - 100) * 1.8 = 90
    // degrees, and the emboss bias of 50.196 % is 128 / 255. The intensity limits sit half a level
    // outside 64 and 192, so both ends count as inside. The mosaic averages 8 x 8 blocks down to
    // 12 x 9 pixels and then repeats each one.
    const char* magick;
    // Zero is for rows that move, invert or pick out samples; 1 or 2 leaves room for rounding in
    // computed levels.
    int tolerance;  // largest difference inside a 6-pixel border
  } cases[] = {
      {"invert", false, [](KitBitmap* b) { return KitInvert(b); }, "-negate", 0},
      {"posterize 4", false, [](KitBitmap* b) { return KitPosterize(b, 4); }, "-posterize 4", 1},
      {"gamma 2.2", false, [](KitBitmap* b) { return KitGamma(b, 220); }, "-gamma 2.2", 1},
      {"contrast +300", false, [](KitBitmap* b) { return KitContrast(b, 300); }, "-fx '(u-128/255)*1.3+128/255'", 1},
      {"contrast -500", false, [](KitBitmap* b) { return KitContrast(b, -500); }, "-fx '(u-128/255)*0.5+128/255'", 1},
      {"median 5", false, [](KitBitmap* b) { return KitMedian(b, 5); }, "-statistic Median 5x5", 0},
      {"average 3", false, [](KitBitmap* b) { return KitAverage(b, 3); }, "-statistic Mean 3x3", 1},
      {"mosaic 8", false, [](KitBitmap* b) { return KitMosaic(b, 8); }, "-scale 12.5% -sample 800%", 1},
      {"stretch intensity", false, [](KitBitmap* b) { return KitStretchIntensity(b); }, "-auto-level", 1},
      {"equalised at 1000", true, [](KitBitmap* b) { return KitHistoContrast(b, 1000); }, "-equalize", 2},
      {"hue +90", false, [](KitBitmap* b) { return KitHue(b, 90); }, "-modulate 100,100,150", 2},
      {"brightness +300", false, [](KitBitmap* b) { return KitBrightness(b, 300); }, "-evaluate Add 30%", 1},
      {"brightness -300", false, [](KitBitmap* b) { return KitBrightness(b, -300); }, "-evaluate Subtract 30%", 1},
      {"brightness of a grey page", true, [](KitBitmap* b) { return KitBrightness(b, 300); }, "-evaluate Add 30%", 1},
      {"saturation +500", false, [](KitBitmap* b) { return KitSaturation(b, 500); }, "-modulate 100,150,100", 2},
      {"saturation -500", false, [](KitBitmap* b) { return KitSaturation(b, -500); }, "-modulate 100,50,100", 2},
      {"emboss north at 500", false, [](KitBitmap* b) { return KitEmboss(b, 0, 500); },
       "-define convolve:bias=50.196% -morphology Correlate '3x3: 0,0.5,0 0,0,0 0,-0.5,0'", 1},
      {"Laplacian edges", false, [](KitBitmap* b) { return KitEdgeFilter(b, 16); },
       "-morphology Convolve '3x3: 0,-1,0 -1,4,-1 0,-1,0'", 1},
      {"intensity 64 to 192", true, [](KitBitmap* b) { return KitIntensityDetect(b, 64, 192); },
       "-fx '(u*255>=63.5 && u*255<=192.5)?1:0'", 0},
      {"rotate 90", false, [](KitBitmap* b) { return KitRotateQuarter(b, 90); }, "-rotate 90", 0},
      {"rotate 270", false, [](KitBitmap* b) { return KitRotateQuarter(b, 270); }, "-rotate 270", 0},
      {"flip", false, [](KitBitmap* b) { return KitFlip(b); }, "-flip", 0},
      {"reverse", false, [](KitBitmap* b) { return KitReverse(b); }, "-flop", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The kit edits in place, so each row needs a fresh picture.
    Load(c.grey);
    ASSERT_EQ(c.ours(&bitmap_), kKitSuccess);
    const int worst = InnerMax(RgbOf(bitmap_), Magick(c.magick), 6);
    // This catches the -1 of a size mismatch, which the upper limit below would let through.
    EXPECT_GE(worst, 0) << "sizes differ";
    EXPECT_LE(worst, c.tolerance);
  }
}

// Turned by any angle, the picture matches ImageMagick's clockwise turn in
// size (its turn keeps a pixel more on every side) and, around the centre,
// within a few levels; palette pictures keep
// their palette and take white's nearest entry in the corners.
TEST_F(EditOpsTest, AnyAngleRotationAgreesWithImageMagick) {
  struct Case {
    const char* what;
    // The angle is in hundredths of a degree, positive for clockwise.
    int hundredths;
    const char* magick;
  } cases[] = {{"30 clockwise", 3000, "-background white -rotate 30"},
               {"-45 (counter-clockwise)", -4500, "-background white -rotate -45"},
               {"a quarter turn", 9000, "-rotate 90"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load();
    ASSERT_EQ(KitRotate(&bitmap_, c.hundredths, 1, RGB(255, 255, 255)), kKitSuccess);
    const Rgb ours = RgbOf(bitmap_), theirs = Magick(c.magick);
    // The sizes may differ slightly, so the pictures cannot be compared index by index; the loop
    // below aligns them on their centres instead.
    ASSERT_LE(std::abs(ours.width - theirs.width), 2);
    ASSERT_LE(std::abs(ours.height - theirs.height), 2);
    // The middle 32 x 24 of each, centre on centre.
    double sum = 0;
    for (int y = -12; y < 12; ++y)
      for (int x = -16; x < 16; ++x)
        for (int k = 0; k < 3; ++k) {
          // Each picture is indexed with its own width and centre. The row is non-negative before
          // the cast; a negative x wraps as an unsigned value, but the complete sum comes back
          // into range. For the quarter turn, 72 x 96, this covers columns 20 to 51 and rows 36 to
          // 59.
          const size_t a = (static_cast<size_t>(ours.height / 2 + y) * ours.width + ours.width / 2 + x) * 3 + k;
          const size_t b = (static_cast<size_t>(theirs.height / 2 + y) * theirs.width + theirs.width / 2 + x) * 3 + k;
          sum += std::abs(ours.pixels[a] - theirs.pixels[b]);
        }
    // Centres an odd number of pixels apart sit half a pixel off each other.
    EXPECT_LE(sum / (32 * 24 * 3), 4.0);
    // A quarter turn leaves no uncovered corners, so its first pixel belongs to the picture and
    // not to the fill.
    if (c.hundredths % 9000 != 0) {
      EXPECT_EQ(ours.pixels[0], 255) << "the corner is the fill";
    }
  }
  Load();
  // Reduces the picture to 8 bits with a palette, so the rotation has to work on indices.
  ASSERT_EQ(KitColorRes(&bitmap_, 8, kKitPaletteOptimised, nullptr, 0), kKitSuccess);
  RGBQUAD before[256];
  // The table is copied because the rotation changes the record it is read from.
  std::memcpy(before, bitmap_.palette, sizeof before);
  const int colors = bitmap_.colors;
  ASSERT_EQ(KitRotate(&bitmap_, 3000, 1, RGB(255, 255, 255)), kKitSuccess);
  EXPECT_EQ(bitmap_.bits_per_pixel, 8);
  EXPECT_EQ(bitmap_.colors, colors);
  // Only the entries in use are compared; the rest of the table is left out.
  EXPECT_EQ(std::memcmp(before, bitmap_.palette, sizeof(RGBQUAD) * static_cast<size_t>(colors)), 0);
}

// On a palette picture brightness and saturation change the colour table, not the indices.
TEST_F(EditOpsTest, ToneChangesOfAPalettePictureChangeItsColourTable) {
  Load();
  ASSERT_EQ(KitColorRes(&bitmap_, 8, kKitPaletteOptimised, nullptr, 0), kKitSuccess);
  // A copy of the whole pixel buffer, row padding included, because the edit below works on the
  // same memory.
  const std::vector<std::uint8_t> indices(bitmap_.bits, bitmap_.bits + static_cast<size_t>(bitmap_.bytes_per_line) * bitmap_.height);
  const RGBQUAD first = bitmap_.palette[0];
  ASSERT_EQ(KitBrightness(&bitmap_, 200), kKitSuccess);
  EXPECT_EQ(std::vector<std::uint8_t>(bitmap_.bits, bitmap_.bits + indices.size()), indices);
  // 200 thousandths of 255 is 51, and the sum stops at white: 100 becomes 151, while 230 becomes
  // 255.
  EXPECT_EQ(bitmap_.palette[0].rgbRed, std::min(255, first.rgbRed + 51));
  // -1000 removes all saturation, so the three channels of each entry should meet, give or take
  // rounding.
  ASSERT_EQ(KitSaturation(&bitmap_, -1000), kKitSuccess);
  for (int i = 0; i < bitmap_.colors; ++i) {
    const RGBQUAD& c = bitmap_.palette[i];
    EXPECT_LE(std::abs(c.rgbRed - c.rgbGreen) + std::abs(c.rgbGreen - c.rgbBlue), 2) << "entry " << i << " is grey";
  }
}

TEST_F(EditOpsTest, SharpenAndShearComeCloseToImageMagick) {
  Load();
  // A negative amount softens: at full strength the result is compared with a plain 3 x 3 mean.
  ASSERT_EQ(KitSharpen(&bitmap_, -1000), kKitSuccess);
  EXPECT_GE(Psnr(RgbOf(bitmap_), Magick("-statistic Mean 3x3")), 30);
  // A full-strength sharpen against ImageMagick's unsharp mask of the same blur.
  Load();
  ASSERT_EQ(KitSharpen(&bitmap_, 1000), kKitSuccess);
  // These compose arguments compute twice the picture minus its mean. A pixel of 120 in
  // surroundings averaging 100 becomes 140, pushed away from its neighbours by its own difference.
  EXPECT_GE(Psnr(RgbOf(bitmap_), Magick("\\( +clone -statistic Mean 3x3 \\) -compose Mathematics -define compose:args=0,-1,2,0 -composite")), 30);
  Load();
  ASSERT_EQ(KitShear(&bitmap_, 1250, 1, RGB(255, 255, 255)), kKitSuccess);
  // Only the size is compared. A shear of 12.5 degrees over 72 rows shifts by 72 * tan(12.5) or
  // about 16 pixels, so the width grows from 96 to about 112.
  const Rgb theirs = Magick("-background white -shear 12.5x0");
  EXPECT_LE(std::abs(bitmap_.width - theirs.width), 1);
  EXPECT_LE(std::abs(bitmap_.height - theirs.height), 1);
}

TEST_F(EditOpsTest, CombineCopiesInvertsAndAddsExactly) {
  Load();
  KitBitmap stamp;
  KitInitBitmap(&stamp);
  Sh("convert -size 30x20 gradient:yellow-navy -depth 8 stamp.ppm");
  // The TIFF is made from the PPM, so the kit and ImageMagick combine the same stamp.
  Sh("convert stamp.ppm -compress none stamp.tif");
  ASSERT_EQ(KitLoadFile(Win("stamp.tif").c_str(), &stamp, 0), 1);
  struct Case {
    const char* what;
    int operation;
    const char* magick;
  } cases[] = {
      {"copy", kKitCombineCopy, "stamp.ppm -geometry +10+12 -composite"},
      {"inverted copy", kKitCombineInvertedCopy, "\\( stamp.ppm -negate \\) -geometry +10+12 -composite"},
      {"clamped sum", kKitCombineAdd, "stamp.ppm -geometry +10+12 -compose Plus -composite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load();
    ASSERT_EQ(KitCombine(&bitmap_, 10, 12, 30, 20, &stamp, 0, 0, c.operation), kKitSuccess);
    // With no border left out, this also proves that nothing around the stamp's rectangle changed.
    EXPECT_EQ(InnerMax(RgbOf(bitmap_), Magick(c.magick), 0), 0);
  }
  // Partly outside: only the part inside is written, nothing past the record.
  Load();
  // From (80, 60) only 16 columns and 12 rows of the stamp fall on the picture; from (-20, -15)
  // below it is the last 10 columns and 5 rows.
  EXPECT_EQ(KitCombine(&bitmap_, 80, 60, 30, 20, &stamp, 0, 0, kKitCombineCopy), kKitSuccess);
  EXPECT_EQ(KitCombine(&bitmap_, -20, -15, 30, 20, &stamp, 0, 0, kKitCombineCopy), kKitSuccess);
  KitFreeBitmap(&stamp);
}

TEST_F(EditOpsTest, EveryOperationStaysInsideTheRegion) {
  // Only operations that keep the picture's size belong here, as one index is used for before and
  // after. Some have no ImageMagick counterpart in this suite, such as noise and halftone, and are
  // checked for confinement alone.
  const std::vector<std::pair<const char*, std::function<int(KitBitmap*)>>> ops = {
      {"invert", [](KitBitmap* b) { return KitInvert(b); }},
      {"posterize", [](KitBitmap* b) { return KitPosterize(b, 3); }},
      {"contrast", [](KitBitmap* b) { return KitContrast(b, 500); }},
      {"histo", [](KitBitmap* b) { return KitHistoContrast(b, 700); }},
      {"hue", [](KitBitmap* b) { return KitHue(b, 120); }},
      {"noise", [](KitBitmap* b) { return KitAddNoise(b, 500, 0); }},
      {"average", [](KitBitmap* b) { return KitAverage(b, 5); }},
      {"median", [](KitBitmap* b) { return KitMedian(b, 5); }},
      {"despeckle", [](KitBitmap* b) { return KitDespeckle(b); }},
      {"mosaic", [](KitBitmap* b) { return KitMosaic(b, 6); }},
      {"sharpen", [](KitBitmap* b) { return KitSharpen(b, 800); }},
      {"gamma", [](KitBitmap* b) { return KitGamma(b, 150); }},
      {"intensity", [](KitBitmap* b) { return KitIntensityDetect(b, 50, 150); }},
      {"emboss", [](KitBitmap* b) { return KitEmboss(b, 3, 700); }},
      {"halftone", [](KitBitmap* b) { return KitHalftone(b, 0, 4500); }},
      {"edges", [](KitBitmap* b) { return KitEdgeFilter(b, 16); }},
      {"flip", [](KitBitmap* b) { return KitFlip(b); }},
      {"reverse", [](KitBitmap* b) { return KitReverse(b); }},
      {"fill", [](KitBitmap* b) { return KitFillBitmap(b, RGB(255, 0, 0)); }},
      {"colour fill", [](KitBitmap* b) { return KitFillColor(b, RGB(0, 0, 255)); }},
      {"stretch", [](KitBitmap* b) { return KitStretchIntensity(b); }},
  };
  for (const auto& [what, op] : ops) {
    SCOPED_TRACE(what);
    Load();
    const Rgb before = RgbOf(bitmap_);
    // Right and bottom are exclusive: the region covers x from 20 to 60 and y from 15 to 45.
    RECT area{20, 15, 61, 46};
    // The region is set after Load, which replaces the record, and before the operation that has
    // to respect it.
    ASSERT_EQ(KitSetRectRegion(&bitmap_, &area), kKitSuccess);
    ASSERT_EQ(op(&bitmap_), kKitSuccess);
    const Rgb after = RgbOf(bitmap_);
    int changed_outside = 0, changed_inside = 0;
    for (int y = 0; y < before.height; ++y)
      for (int x = 0; x < before.width; ++x) {
        const size_t i = (static_cast<size_t>(y) * before.width + x) * 3;
        const bool same = std::equal(before.pixels.begin() + i, before.pixels.begin() + i + 3, after.pixels.begin() + i);
        const bool inside = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
        (inside ? changed_inside : changed_outside) += same ? 0 : 1;
      }
    EXPECT_EQ(changed_outside, 0);
    // Without this, an operation that did nothing at all would pass.
    EXPECT_GT(changed_inside, 0);
  }
}

TEST_F(EditOpsTest, RegionsClipAndGoThroughWindowRegions) {
  Load();
  // Reaches far past the 96 x 72 picture, so the bounds must come back cut to its right and bottom
  // edges.
  RECT past{80, 60, 500, 500};
  ASSERT_EQ(KitSetRectRegion(&bitmap_, &past), kKitSuccess);
  RECT r{};
  ASSERT_EQ(KitGetRegionBounds(&bitmap_, nullptr, &r), kKitSuccess);
  EXPECT_EQ(r.right, 96);
  EXPECT_EQ(r.bottom, 72);
  // Left equals right, so the rectangle holds no pixels. The call must report that and also leave
  // no region behind, although one was set just before.
  RECT empty{10, 10, 10, 30};
  EXPECT_EQ(KitSetRectRegion(&bitmap_, &empty), kKitNoPixels);
  EXPECT_EQ(KitHasRegion(&bitmap_), 0);
  RECT area{5, 6, 40, 30};
  KitSetRectRegion(&bitmap_, &area);
  HRGN window{};
  ASSERT_EQ(KitRegionToHrgn(&bitmap_, 0, 0, &window), kKitSuccess);
  // The kit's own region is dropped first, so the bounds read below can only come from the window
  // region.
  KitFreeRegion(&bitmap_);
  ASSERT_EQ(KitRegionFromHrgn(&bitmap_, window), kKitSuccess);
  // The handle belongs to the caller and is deleted before the bounds are read, so the kit's
  // region must not depend on it.
  DeleteObject(window);
  KitGetRegionBounds(&bitmap_, nullptr, &r);
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.top, 6);
  EXPECT_EQ(r.right, 40);
  EXPECT_EQ(r.bottom, 30);
  // Scaled and moved, as a view at 200 % scrolled by (3, 4) asks.
  KitRegionTransform xform;
  // Scaling comes before the offset: left is 5 * 2 - 3 = 7 and top is 6 * 2 - 4 = 8.
  xform.scale_x = xform.scale_y = 2.0;
  xform.offset_x = -3;
  xform.offset_y = -4;
  KitGetRegionBounds(&bitmap_, &xform, &r);
  EXPECT_EQ(r.left, 7);
  EXPECT_EQ(r.top, 8);
}

// A colour fill in a region: the colour itself on a colour page, the nearest
// palette entry on palette pages, as ImageMagick draws that entry's colour.
TEST_F(EditOpsTest, ColourFillTakesTheNearestEntryOnPalettePages) {
  struct Case {
    const char* what;
    const char* make;  // ImageMagick's page, page.tif
    int bits;
    // On the four-colour page (250, 10, 5) is no entry itself; red, at (255, 0, 0), is by far the
    // closest.
    COLORREF fill;
    const char* drawn;  // the colour ImageMagick draws for the expected page
  } cases[] = {
      {"24 bits: the colour itself", "plasma:fractal -seed 11 -type TrueColor -depth 8 -compress none", 24, RGB(200, 40, 90), "rgb(200,40,90)"},
      {"4 bits of four colours: red is nearest",
       "xc:white -fill red -draw 'rectangle 0,0 47,35' -fill lime -draw 'rectangle 48,0 95,35' "
       "-fill blue -draw 'rectangle 0,36 47,71' -type Palette -compress none",
       4, RGB(250, 10, 5), "red"},
      {"1 bit: a dark grey is black", "xc:white -fill black -draw 'rectangle 10,10 40,14' -monochrome -compress Group4", 1,
       RGB(30, 30, 30), "black"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sh(std::string("convert -size 96x72 ") + c.make + " page.tif");
    KitFreeBitmap(&bitmap_);
    KitInitBitmap(&bitmap_);
    ASSERT_EQ(KitLoadFile(Win("page.tif").c_str(), &bitmap_, 0), 1);
    ASSERT_EQ(bitmap_.bits_per_pixel, c.bits);
    RECT area{20, 15, 61, 46};
    ASSERT_EQ(KitSetRectRegion(&bitmap_, &area), kKitSuccess);
    ASSERT_EQ(KitFillColor(&bitmap_, c.fill), kKitSuccess);
    // ImageMagick's rectangle includes its end corner, so 60,45 matches the exclusive 61,46 above.
    // Antialiasing is off so that no blended colours appear along the edges.
    Sh(std::string("convert page.tif +antialias -fill '") + c.drawn + "' -draw 'rectangle 20,15 60,45' -depth 8 filled.ppm");
    EXPECT_EQ(MaxDifference(RgbOf(bitmap_), ParsePnm(ReadHost("filled.ppm"))), 0);
  }
}

TEST_F(EditOpsTest, OneBitFiltersWorkOnTheBits) {
  Sh("convert -size 80x60 xc:white -fill black -draw 'rectangle 10,10 40,14' -draw 'point 60,40' -draw 'rectangle 65,45 66,46' "
     "-monochrome page.pbm");
  Sh("convert page.pbm -compress Group4 page.tif");
  KitFreeBitmap(&bitmap_);
  KitInitBitmap(&bitmap_);
  ASSERT_EQ(KitLoadFile(Win("page.tif").c_str(), &bitmap_, 0), 1);
  ASSERT_EQ(bitmap_.bits_per_pixel, 1);
  KitBitmap thick;
  KitInitBitmap(&thick);
  // The filter runs on a copy, because the despeckle check below needs the page as it was loaded.
  KitCopyBitmap(&thick, &bitmap_);
  ASSERT_EQ(KitBitonalFilter(&thick, 4), kKitSuccess);
  // Dilation grows bright areas, so the black ink is made white first and turned back afterwards.
  // The diamond adds the four direct neighbours: the single point becomes a cross of 5 pixels.
  Sh("convert page.pbm -negate -morphology Dilate Diamond:1 -negate -depth 8 thick.ppm");
  EXPECT_EQ(InnerMax(RgbOf(thick), ParsePnm(ReadHost("thick.ppm")), 0), 0);
  KitFreeBitmap(&thick);
  // Despeckle: the point and the 2 x 2 speck go, the bar stays.
  ASSERT_EQ(KitDespeckle(&bitmap_), kKitSuccess);
  const Rgb cleaned = RgbOf(bitmap_);
  // On a black and white page one sample decides, so only red is read.
  auto black = [&](int x, int y) { return cleaned.pixels[(static_cast<size_t>(y) * cleaned.width + x) * 3] == 0; };
  EXPECT_FALSE(black(60, 40));
  EXPECT_FALSE(black(65, 45));
  EXPECT_TRUE(black(20, 12));
}

TEST_F(EditOpsTest, DeskewTurnsATiltedPageBack) {
  MakeFaxPage("fax", 800, 600, "The quick brown fox jumps over the lazy dog");
  // Tilts the page by a known 2 degrees, then returns it to one bit.
  Sh("convert fax.pbm -background white -rotate 2 -monochrome -compress Group4 tilted.tif");
  KitFreeBitmap(&bitmap_);
  KitInitBitmap(&bitmap_);
  ASSERT_EQ(KitLoadFile(Win("tilted.tif").c_str(), &bitmap_, 0), 1);
  ASSERT_EQ(KitDeskew(&bitmap_), kKitSuccess);
  ASSERT_EQ(KitSaveFile(Win("straight.tif").c_str(), &bitmap_, kKitFormatTiff, 1, 0), kKitSuccess);
  // ImageMagick measures the tilt that remains in the straightened page, so the kit does not judge
  // its own result.
  const double left = std::atof(Out("convert straight.tif -deskew 40% -format '%[deskew:angle]' info:").c_str());
  EXPECT_LE(std::fabs(left), 0.2);
}

TEST_F(EditOpsTest, BadParametersAreRefused) {
  Load();
  struct Case {
    const char* what;
    std::function<int(KitBitmap*)> call;
  } cases[] = {
      {"gamma 0 would divide by zero", [](KitBitmap* b) { return KitGamma(b, 0); }},
      {"gamma below 0", [](KitBitmap* b) { return KitGamma(b, -360); }},
      {"a shear of 90 degrees", [](KitBitmap* b) { return KitShear(b, 9000, 1, 0); }},
      {"posterize 1", [](KitBitmap* b) { return KitPosterize(b, 1); }},
      {"median 12", [](KitBitmap* b) { return KitMedian(b, 12); }},
      {"thicker on 24 bits", [](KitBitmap* b) { return KitBitonalFilter(b, 4); }},
  };
  // Taken once, before all the refused calls. They run one after another on the same picture, so
  // the comparison at the end shows that none of them changed it.
  const Rgb before = RgbOf(bitmap_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.call(&bitmap_), kKitBadArgument);
  }
  EXPECT_EQ(MaxDifference(before, RgbOf(bitmap_)), 0);
}

TEST_F(EditOpsTest, SeparationAndUnderlayAgreeWithImageMagick) {
  Load();
  KitBitmap planes[4];
  for (KitBitmap& p : planes) KitInitBitmap(&p);
  // Runs before the underlay, while bitmap_ still holds the picture that pic.ppm was made from.
  ASSERT_EQ(KitSeparate(&bitmap_, planes, kKitSeparateCmyk), kKitSuccess);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // The letter is picked by index, so the planes must come in the order C, M, Y, K: 0 gives C
    // and 3 gives K.
    Sh("convert pic.ppm -colorspace CMYK -channel " + std::string("CMYK").substr(static_cast<size_t>(i), 1) +
       " -separate -depth 8 plane.pgm");
    // Spreads the grey plane over three equal samples per pixel, the layout that InnerMax indexes.
    Sh("convert plane.pgm plane.ppm");
    EXPECT_LE(InnerMax(RgbOf(planes[i]), ParsePnm(ReadHost("plane.ppm")), 0), 1);
    KitFreeBitmap(&planes[i]);
  }
  // 17 x 13 does not divide 96 x 72: five whole tiles fit each way, leaving 11 columns and 7 rows,
  // so cut-off tiles are compared too.
  Sh("convert -size 17x13 gradient:white-gray40 -depth 8 pattern.ppm");
  Sh("convert pattern.ppm -compress none pattern.tif");
  KitBitmap pattern;
  KitInitBitmap(&pattern);
  ASSERT_EQ(KitLoadFile(Win("pattern.tif").c_str(), &pattern, 0), 1);
  ASSERT_EQ(KitUnderlay(&bitmap_, &pattern, 0), kKitSuccess);
  // Darken keeps the lower level in each channel: 180 over a pattern of 150 gives 150. The match
  // must be exact over the whole picture, which also fixes the first tile at the top left corner.
  EXPECT_EQ(InnerMax(RgbOf(bitmap_), Magick("\\( -size 96x72 tile:pattern.ppm \\) -compose Darken -composite"), 0), 0);
  KitFreeBitmap(&pattern);
}

}  // namespace
}  // namespace lumaro::kit::test
