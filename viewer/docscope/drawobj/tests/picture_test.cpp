// Pictures: files ImageMagick and netpbm write loaded at their own depth
// and judged against ImageMagick's PPM of the same file, a picture made the
// page's depth, the question while a file is missing, a read-only file, and
// a file that is no picture drawn as a white box with its border.
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "platform/dialog/scripted_input.h"
#include "viewer/docscope/drawobj/tests/drawobj_test_support.h"
#include "viewer/docscope/tests/box_answers.h"

namespace docscope_test {
namespace {

// Loads picture objects from files made on the spot by command-line tools and compares the result
// with what ImageMagick reads from the same file. The fixture opens a page first, then Picture
// adds an object to the active document, gives it a path and loads it, which is where the
// missing-file question can appear. MagickRgb and KitRgb bring both sides to the same top-down RGB
// byte order so they can be compared byte by byte. Other tests cover the failure paths and check
// the drawn result on a memory surface.
class PictureTest : public DrawObjTest {
 protected:
  void SetUp() override {
    DrawObjTest::SetUp();
    // The page is TrueColor because a picture is brought to its page's depth when loaded. On a
    // one-bit page the colour comparisons would have nothing left to compare.
    OpenPage("PAGE.TIF", "-size 300x200 xc:white -type TrueColor");
  }
  // A picture of the page made from `path` and loaded.
  CDrawBitmap* Picture(const std::string& path, CRect at = CRect(0, 0, 100, 50)) {
    auto* picture = new CDrawBitmap(at);
    ActiveDoc()->AddObject(picture);
    // LoadImage takes no argument and reads the path from the object, so the path has to be set
    // first.
    picture->m_strPath = path;
    picture->LoadImage();
    return picture;
  }
  // ImageMagick's pixels of a file as RGB bytes.
  std::vector<std::uint8_t> MagickRgb(const std::string& path, int& width, int& height) {
    const std::string ppm = Host(path) + ".ppm";
    EXPECT_TRUE(Shell("convert '" + Host(path) + "' -depth 8 ppm:'" + ppm + "'"));
    std::ifstream in(ppm, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> width >> height >> maxval;
    // Extraction stops right after the maximum value, leaving the single whitespace byte that ends
    // a PPM header. Without this read every sample would be shifted by one byte.
    in.get();
    std::vector<std::uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    return rgb;
  }
  // The kit record's pixels as RGB bytes.
  static std::vector<std::uint8_t> KitRgb(const KitBitmap& bitmap) {
    KitBitmap copy;
    KitInitBitmap(&copy);
    // The depth change below works in place, so it is done on a copy and the picture keeps the
    // depth the tests ask about.
    KitCopyBitmap(&copy, &bitmap);
    if (copy.bits_per_pixel != 24) KitColorRes(&copy, 24, kKitPaletteNone, nullptr, 0);
    std::vector<std::uint8_t> rgb;
    // The row length is read after the conversion, since going to 24 bits changes bytes_per_line.
    std::vector<std::uint8_t> row(static_cast<size_t>(copy.bytes_per_line));
    for (int y = 0; y < copy.height; ++y) {
      KitGetRow(&copy, row.data(), y, copy.bytes_per_line);
      for (int x = 0; x < copy.width; ++x) {
        // The kit's 24-bit rows hold blue first, so each triple is read backwards: pixel 1 takes
        // bytes 5, 4 and 3.
        rgb.push_back(row[static_cast<size_t>(x) * 3 + 2]);
        rgb.push_back(row[static_cast<size_t>(x) * 3 + 1]);
        rgb.push_back(row[static_cast<size_t>(x) * 3]);
      }
    }
    KitFreeBitmap(&copy);
    return rgb;
  }
};

TEST_F(PictureTest, FilesOfEveryKindLoadAsTheirMakerDrewThem) {
  struct Case {
    const char* what;
    const char* name;
    const char* command;
    int tolerance;
  } cases[] = {
      {"1-bit BMP", "P1.BMP", "convert -size 40x30 pattern:checkerboard -monochrome -type bilevel BMP3:%s", 0},
      {"8-bit BMP", "P8.BMP", "convert -size 40x30 plasma:fractal -seed 3 -colors 200 -type palette BMP3:%s", 0},
      {"24-bit BMP", "P24.BMP", "convert -size 40x30 plasma:fractal -seed 4 -type TrueColor BMP3:%s", 0},
      {"Group 4 TIFF", "G4.TIF", "convert -size 40x30 pattern:checkerboard -monochrome -compress Group4 %s", 0},
      {"8-bit TIFF", "G8.TIF", "convert -size 40x30 gradient:black-white -depth 8 -type Grayscale %s", 0},
      {"PCX by netpbm", "NP.PCX", "convert -size 40x30 plasma:fractal -seed 5 -colors 16 ppm:- | ppmtopcx > %s", 0},
      {"GIF", "P.GIF", "convert -size 40x30 plasma:fractal -seed 6 -colors 64 %s", 0},
      {"JPEG", "P.JPG", "convert -size 40x30 gradient:red-blue -quality 95 %s", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = MakeFile(c.name, c.command);
    CDrawBitmap* picture = Picture(path);
    ASSERT_TRUE(picture->IsLoaded());
    EXPECT_NE(picture->m_hBitmap, HBITMAP());
    int width = 0, height = 0;
    const std::vector<std::uint8_t> theirs = MagickRgb(path, width, height);
    // Both sizes are asserted before the pixels, because the loop below indexes both vectors by
    // the length of one.
    ASSERT_EQ(picture->m_bitmap.width, width);
    ASSERT_EQ(picture->m_bitmap.height, height);
    const std::vector<std::uint8_t> ours = KitRgb(picture->m_bitmap);
    ASSERT_EQ(ours.size(), theirs.size());
    int worst = 0;
    // The bytes are promoted to int before the subtraction, so 3 - 5 gives -2 and a difference of
    // 2, not a wrapped 254. JPEG is allowed 2 because decoders may round differently; the other
    // kinds must match exactly.
    for (size_t i = 0; i < ours.size(); ++i) worst = std::max(worst, std::abs(ours[i] - theirs[i]));
    EXPECT_LE(worst, c.tolerance);
  }
}

TEST_F(PictureTest, APictureTakesThePagesDepth) {
  // The fixture has already opened a TrueColor page, so it is stopped and replaced by a one-bit
  // page before the picture is loaded.
  Stop();
  OpenPage("ONEBIT.TIF", "-size 300x200 xc:white -monochrome -compress Group4");
  CDrawBitmap* picture = Picture(MakeFile("DEEP.BMP", "convert -size 20x20 gradient:red-blue -type TrueColor BMP3:%s"));
  ASSERT_TRUE(picture->IsLoaded());
  EXPECT_EQ(picture->m_bitmap.bits_per_pixel, 1);
  // The flag stays false even though the loaded bitmap now has one bit like the page, so it does
  // not describe the bitmap after conversion.
  EXPECT_FALSE(picture->m_bSameDepthAsPage);
}

TEST_F(PictureTest, AMissingFileAsksToRetry) {
  const std::string path = std::string(kImageDir) + "\\GONE.BMP";
  std::vector<std::string> texts;
  int asked = 0;
  // The handler runs while LoadImage waits on the box, and it serves both loads of this test. The
  // counter tells them apart: the first box gets Retry, a later one Cancel.
  Answer([&](HWND dialog) {
    // The box's texts: its caption, headline and message.
    for (std::string& text : BoxTexts(dialog)) texts.push_back(std::move(text));
    ++asked;
    if (asked == 1) {
      // The person puts the file back and presses Retry.
      Shell("convert -size 8x8 xc:red BMP3:'" + Host(path) + "'");
      PressLabelled(dialog, "Retry");
    } else {
      PressLabelled(dialog, "Cancel");
    }
  });
  CDrawBitmap* back = Picture(path);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(back->IsLoaded()) << "Retry after the file came back loads it";
  const std::string message = "Unable to locate the bitmap file :\n" + path +
                              "\nPlease copy the file back to this location then Press Retry.\nOtherwise, the "
                              "associated bitmap will not be shown.";
  EXPECT_NE(std::find(texts.begin(), texts.end(), "File not found"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), message), texts.end());

  // Retry has put the file on disk, so it is removed again to make the second load of the same
  // path ask once more.
  std::remove(Host(path).c_str());
  CDrawBitmap* gone = Picture(path);
  EXPECT_EQ(asked, 2) << "asked again, then Cancel";
  EXPECT_FALSE(gone->IsLoaded());
  // After Cancel the record is marked with kKitNotLoaded in its width and depth, and no bitmap
  // handle is left behind.
  EXPECT_EQ(gone->m_bitmap.width, kKitNotLoaded);
  EXPECT_EQ(gone->m_bitmap.bits_per_pixel, kKitNotLoaded);
  EXPECT_EQ(gone->m_hBitmap, HBITMAP());
  EXPECT_EQ(lumaro::dialog::ModalTimeoutCount(), 0) << "every box answered";
}

TEST_F(PictureTest, AReadOnlyFileLoadsWithNoQuestion) {
  const std::string path = MakeFile("RO.BMP", "convert -size 8x8 xc:blue BMP3:%s");
  ASSERT_EQ(chmod(Host(path).c_str(), 0444), 0);
  int asked = 0;
  // No box is expected. The handler is there to count one if it comes and to dismiss it, so that
  // the test fails on the count and does not wait.
  Answer([&](HWND dialog) {
    ++asked;
    lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
  });
  CDrawBitmap* picture = Picture(path);
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(picture->IsLoaded());
}

TEST_F(PictureTest, WhatCannotBeLoadedIsAWhiteBoxWithItsBorder) {
  const struct {
    const char* what;
    const char* name;
    const char* command;
  } cases[] = {
      {"not an image", "TEXT.BMP", "echo hello > %s"},
      {"a truncated BMP", "CUT.BMP", "convert -size 40x40 xc:red BMP3:- | head -c 100 > %s"},
      {"FlashPix, which has no coder", "PIC.FPX",
       "printf '\\320\\317\\021\\340\\241\\261\\032\\341' > %s && head -c 4000 /dev/zero >> %s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each file, so that the last report read below belongs to this load and not to
    // the case before.
    Reports().clear();
    CDrawBitmap* picture = Picture(MakeFile(c.name, c.command), CRect(10, 10, 110, 60));
    EXPECT_FALSE(picture->IsLoaded());
    ASSERT_FALSE(Reports().empty()) << "the kit's failure reported";
    EXPECT_EQ(Reports().back().location, 504400);
    MemorySurface surface(130, 80);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const RECT all{0, 0, 130, 80};
    // A red ground makes three outcomes distinct for the box (10, 10)-(110, 60): white at (60, 35)
    // inside, black at (10, 35) on the left edge, and untouched red at (5, 35) outside.
    FillRect(surface.dc()->m_hDC, &all, red);
    DeleteObject(red);
    picture->Draw(surface.dc(), View(), FALSE);
    EXPECT_EQ(surface.Pixel(60, 35), RGB(255, 255, 255));
    EXPECT_EQ(surface.Pixel(10, 35), RGB(0, 0, 0)) << "the border";
    EXPECT_EQ(surface.Pixel(5, 35), RGB(255, 0, 0));
  }
}

TEST_F(PictureTest, ATwoByTwoPictureStretchesIntoFourBlocks) {
  const std::string path = MakeFile(
      "QUAD.BMP", "convert -size 2x2 xc:white -fill red -draw 'point 0,0' -fill blue -draw 'point 1,1' -type TrueColor BMP3:%s");
  CDrawBitmap* picture = Picture(path, CRect(0, 0, 100, 50));
  // Without a border only the picture's own pixels reach the surface, so the sampled colours come
  // from the stretch alone.
  picture->m_nBorder = 0;
  ASSERT_TRUE(picture->IsLoaded());
  MemorySurface surface(100, 50);
  picture->Draw(surface.dc(), View(), FALSE);
  // Each source pixel covers 50 x 25, and the samples lie near the middle of each block. Red at
  // the top left and blue at the bottom right would expose an upside-down picture as well as
  // swapped colour channels.
  EXPECT_EQ(surface.Pixel(25, 12), RGB(255, 0, 0));
  EXPECT_EQ(surface.Pixel(75, 12), RGB(255, 255, 255));
  EXPECT_EQ(surface.Pixel(25, 37), RGB(255, 255, 255));
  EXPECT_EQ(surface.Pixel(75, 37), RGB(0, 0, 255));
}

}  // namespace
}  // namespace docscope_test
