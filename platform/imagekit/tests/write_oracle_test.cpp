// Files the kit wrote, judged by libtiff's tools, ImageMagick and djpeg.
#include <gtest/gtest.h>

#include "platform/imagekit/imagekit.h"
#include "platform/imagekit/tests/kit_test_support.h"

namespace lumaro::kit::test {
namespace {

// Saves records through the kit and has outside tools describe, compare or decode the files. Most
// tests make a picture, bring it in with Load, write it with Save and then look at the tools' text
// or pixels. Load fills the fixture's bitmap_, which Save writes, so Load comes first. Saves that
// build a file of several pages go in page order, from 1 up, to the same name.
class WriteOracleTest : public KitTest {
 protected:
  void Load(const std::string& name) { ASSERT_EQ(KitLoadFile(Win(name).c_str(), &bitmap_, 0), 1) << name; }
  int Save(const std::string& name, int format, int depth = 0, int factor = 0, int page = 1) {
    // KitSaveFile takes no page argument, so the page travels in the options. Setting them on each
    // call makes a save state its own page.
    KitSaveOptions options{sizeof(KitSaveOptions), page};
    KitSetSaveOptions(&options);
    return KitSaveFile(Win(name).c_str(), &bitmap_, format, depth, factor);
  }
};

TEST_F(WriteOracleTest, ThreeGroup4PagesAreWhatTiffcpMakesOfThePbm) {
  MakeFaxPage("page", 300, 200, "Group 4");
  // The kit marks each directory a page (subfile type 2) and gives its
  // resolution and page number; so does the reference, without the names
  // pnmtotiff gives it.
  Sh("pnmtotiff -miniswhite page.pbm > plain.tif && tiffcp -c g4 plain.tif ref.tif && tiffset -s 254 2 ref.tif && tiffset -s 282 204 ref.tif && "
     "tiffset -s 283 196 ref.tif && tiffset -s 296 2 ref.tif && "
     "convert page.pbm -compress none -density 204x196 -units PixelsPerInch in.tif");
  Load("in.tif");
  // Page 1 starts a new file; pages 2 and 3 are added to what is already there.
  for (int page = 1; page <= 3; ++page) ASSERT_EQ(Save("fax.tif", kKitFormatTiffG4, 0, 0, page), 1) << page;
  std::string info = Out("tiffinfo fax.tif");
  EXPECT_NE(info.find("CCITT Group 4"), std::string::npos) << info;
  EXPECT_NE(info.find("min-is-white"), std::string::npos) << info;
  EXPECT_NE(info.find("Resolution: 204, 196 pixels/inch"), std::string::npos) << info;
  EXPECT_NE(info.find("TIFF Directory at offset"), std::string::npos);
  EXPECT_EQ(Out("tiffinfo fax.tif | grep -c '=== TIFF directory'"), "3\n");
  for (int dir = 0; dir < 3; ++dir) {
    std::string d = std::to_string(dir);
    // tiffcp counts directories from 0, as does the page number in tag 297, so both use `d`. The
    // total stays 0, which is what the kit writes. Tags 270 and 269 are the description and
    // document name, removed from the reference only.
    Sh("tiffcp fax.tif," + d + " one.tif && cp ref.tif page.tif && tiffset -s 297 " + d + " 0 page.tif && tiffset -u 270 page.tif && tiffset -u 269 page.tif");
    // tiffcmp prints nothing when tags and pixels agree, so empty output is the pass.
    EXPECT_EQ(Out("tiffcmp one.tif page.tif"), "") << "directory " << dir;
  }
}

TEST_F(WriteOracleTest, PlainTiffOfEachDepthReadsBackAsTiffToPnmSees) {
  MakePhoto("photo", 40, 30);
  Sh("convert photo.ppm -compress none photo.tif");
  Load("photo.tif");
  // `bits` is a piece of tiffinfo's text that shows the layout of the written file. The 32-bit
  // record must come out with three samples per pixel.
  struct Case { const char* what; int depth; const char* bits; } cases[] = {
      {"24-bit RGB", 24, "Bits/Sample: 8"}, {"8-bit palette", 8, "palette color"}, {"4-bit palette", 4, "Bits/Sample: 4"},
      {"1-bit", 1, "Bits/Sample: 1"}, {"32 bits written as 24", 32, "Samples/Pixel: 3"}};
  for (const Case& c : cases) {
    KitBitmap copy;
    KitInitBitmap(&copy);
    ASSERT_EQ(KitCopyBitmap(&copy, &bitmap_), 1);
    if (c.depth != 24) {
      ASSERT_EQ(KitColorRes(&copy, c.depth, kKitPaletteOptimised | kKitDitherDiffusion, nullptr, 0), 1);
    }
    // Page 1 makes each case replace out.tif rather than add to the one before.
    KitSaveOptions options{sizeof(KitSaveOptions), 1};
    KitSetSaveOptions(&options);
    ASSERT_EQ(KitSaveFile(Win("out.tif").c_str(), &copy, kKitFormatTiff, 0, 0), 1) << c.what;
    EXPECT_NE(Out("tiffinfo out.tif").find(c.bits), std::string::npos) << c.what;
    Rgb judged = ParsePnm(Out("tifftopnm out.tif"));
    // The judge's pixels are held against the converted copy, since reducing the colours has
    // already changed them from the photo.
    EXPECT_EQ(MaxDifference(judged, RgbOf(copy)), 0) << c.what;
    KitFreeBitmap(&copy);
  }
}

TEST_F(WriteOracleTest, IdentifyReadsEachFormatTheKitWrites) {
  MakePhoto("photo", 64, 48);
  Sh("convert photo.ppm -density 150 -units PixelsPerInch photo.tif");
  Load("photo.tif");
  // `expected` is only the start of identify's line, so rows that end early leave density and
  // image count unchecked. The space after "TrueColor" in the BMP 24 row keeps "TrueColorAlpha"
  // from matching.
  struct Case { const char* what; const char* file; int format; int depth; const char* expected; } cases[] = {
      {"BMP 24", "o24.bmp", kKitFormatBmp, 0, "BMP3 64 48 8 TrueColor "},
      {"BMP 8", "o8.bmp", kKitFormatBmp, 8, "BMP3 64 48 8 Palette"},
      {"BMP 4", "o4.bmp", kKitFormatBmp, 4, "BMP3 64 48 4 Palette"},
      {"BMP 1", "o1.bmp", kKitFormatBmp, 1, "BMP3 64 48 1 Bilevel"},
      {"PCX 24", "o24.pcx", kKitFormatPcx, 0, "PCX 64 48 8 TrueColor 150 150 1"},
      {"PCX 8", "o8.pcx", kKitFormatPcx, 8, "PCX 64 48 8 Palette"},
      {"PCX 1", "o1.pcx", kKitFormatPcx, 1, "PCX 64 48 1 Bilevel"},
      {"GIF", "o.gif", kKitFormatGif, 0, "GIF 64 48 8 Palette"},
      {"JPEG", "o.jpg", kKitFormatJpeg, 0, "JPEG 64 48 8 TrueColor 150 150 1"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Save(c.file, c.format, c.depth), 1) << c.what;
    std::string got = Out(std::string("identify -format '%m %w %h %z %[type] %x %y %n\\n' ") + c.file);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(got.rfind(c.expected, 0), 0u) << c.what << ": " << got;
  }
}

TEST_F(WriteOracleTest, ThreeDcxPagesAreThreeImagesToImageMagick) {
  MakeFaxPage("page", 120, 80, "DCX");
  Sh("convert page.pbm -compress none in.tif");
  Load("in.tif");
  for (int page = 1; page <= 3; ++page) ASSERT_EQ(Save("pages.dcx", kKitFormatPcx, 0, 0, page), 1) << page;
  // identify prints the line once per image, so only the first is kept; its %n already gives the
  // number of images.
  EXPECT_EQ(Out("identify -format '%m %w %h %n\\n' pages.dcx | head -1"), "DCX 120 80 3\n");
  // The third page's own bytes, from the offset table, for netpbm's reader.
  Sh("python3 -c \"import struct;d=open('pages.dcx','rb').read();o=struct.unpack('<4I',d[:16]);"
     "open('third.pcx','wb').write(d[o[3]:])\"");
  // Of the four integers unpacked above, o[0] is the DCX identifier and o[1] to o[3] are page
  // offsets. The slice from o[3] is therefore a complete PCX file.
  Rgb third = ParsePnm(Out("pcxtoppm third.pcx"));
  EXPECT_EQ(MaxDifference(third, RgbOf(bitmap_)), 0);
}

TEST_F(WriteOracleTest, JpegQualityAndDensityReachTheFile) {
  MakePhoto("photo", 96, 64);
  Sh("convert photo.ppm -density 200 -units PixelsPerInch photo.tif");
  Load("photo.tif");
  // Quality is 100 less the factor, so 15 gives 85. Factor 0 selects the default, which equals
  // factor 25.
  struct Case { int factor; int quality; } cases[] = {{15, 85}, {25, 75}, {0, 75}};
  for (const Case& c : cases) {
    ASSERT_EQ(Save("q.jpg", kKitFormatJpeg, 0, c.factor), 1);
    EXPECT_EQ(Out("identify -format '%Q' q.jpg"), std::to_string(c.quality)) << "factor " << c.factor;
  }
  // djpeg reports on stderr. The redirections work left to right: stderr joins the captured output
  // first, then stdout, the image itself, is dropped.
  std::string verbose = Out("( djpeg -verbose q.jpg 2>&1 >/dev/null )");
  // The trailing 1 is the JFIF unit for dots per inch.
  EXPECT_NE(verbose.find("density 200x200  1"), std::string::npos) << verbose;
  Rgb decoded = ParsePnm(Out("djpeg -pnm q.jpg"));
  // JPEG loses detail, so the average difference is bounded instead of the largest one.
  EXPECT_LT(MeanDifference(decoded, RgbOf(bitmap_)), 4.0);
}

TEST_F(WriteOracleTest, AGreyRecordIsAGreyJpeg) {
  MakePhoto("photo", 32, 32);
  Sh("ppmtopgm photo.ppm > grey.pgm && convert grey.pgm -type Grayscale -compress none grey.tif");
  Load("grey.tif");
  ASSERT_EQ(Save("g.jpg", kKitFormatJpeg), 1);
  // A record loaded from 8-bit grey must not be widened to three colour components on saving.
  EXPECT_EQ(Out("identify -format '%[colorspace]' g.jpg"), "Gray");
}

}  // namespace
}  // namespace lumaro::kit::test
