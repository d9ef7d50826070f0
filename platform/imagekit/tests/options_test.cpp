// The process-wide page options and the status callback.
#include <gtest/gtest.h>

#include <vector>

#include "platform/imagekit/imagekit.h"
#include "platform/imagekit/tests/kit_test_support.h"

namespace lumaro::kit::test {
namespace {

class OptionsTest : public KitTest {
 protected:
  // The page stays set for every later load and file query until it is set again.
  void SetLoadPage(int page) {
    KitLoadOptions o{sizeof(KitLoadOptions), page};
    ASSERT_EQ(KitSetLoadOptions(&o), 1);
  }
  // Hands back the kit's own result, so that a test can expect a refusal as well as a success.
  int SaveAt(const std::string& name, int format, int page) {
    KitSaveOptions o{sizeof(KitSaveOptions), page};
    KitSetSaveOptions(&o);
    return KitSaveFile(Win(name).c_str(), &bitmap_, format, 0, 0);
  }
};

TEST_F(OptionsTest, Page1000GivesThePageTotalAndTheLastPage) {
  // Each page has a width of its own, which shows which page was read.
  Sh("convert -size 30x20 xc:white -size 40x20 xc:black -size 50x10 xc:gray -depth 8 three.tif && "
     "convert -size 30x20 xc:white -size 40x20 xc:black -size 50x10 xc:gray DCX:three.dcx && "
     "convert -size 30x20 xc:red -size 20x10 xc:blue two.gif");
  struct Case { const char* what; const char* file; int pages; int last_width; } cases[] = {
      {"TIFF", "three.tif", 3, 50}, {"DCX", "three.dcx", 3, 50}, {"GIF", "two.gif", 2, 20}};
  // 1000 lies far beyond the last page of these files, and the answer then describes the last
  // page: width 50 for page 3 of three.tif.
  SetLoadPage(1000);
  for (const Case& c : cases) {
    KitFileInfo info;
    KitInitFileInfo(&info);
    ASSERT_EQ(KitGetFileInfo(Win(c.file).c_str(), &info), 1) << c.what;
    EXPECT_EQ(info.page_total, c.pages) << c.what;
    EXPECT_EQ(info.width, c.last_width) << c.what;
  }
  // A page within the file is described itself, and the total still counts the whole file.
  SetLoadPage(2);
  KitFileInfo info;
  KitInitFileInfo(&info);
  ASSERT_EQ(KitGetFileInfo(Win("three.tif").c_str(), &info), 1);
  EXPECT_EQ(info.width, 40);
  EXPECT_EQ(info.page_total, 3);
}

TEST_F(OptionsTest, ASecondPageIntoAOnePageFormatIsRefused) {
  ASSERT_EQ(KitCreateBitmap(&bitmap_, 8, 8, 8, kKitTopDown, nullptr, 0), 1);
  struct Case { const char* what; const char* file; int format; } cases[] = {
      {"GIF", "one.gif", kKitFormatGif}, {"plain PCX", "one.pcx", kKitFormatPcx}, {"BMP", "one.bmp", kKitFormatBmp},
      {"JPEG", "one.jpg", kKitFormatJpeg}};
  for (const Case& c : cases) {
    // Page 1 creates the file first, so the refused page 2 has existing bytes that it could have
    // damaged.
    ASSERT_EQ(SaveAt(c.file, c.format, 1), 1) << c.what;
    std::string before = ReadHost(c.file);
    EXPECT_EQ(SaveAt(c.file, c.format, 2), kKitNotForFormat) << c.what;
    EXPECT_EQ(ReadHost(c.file), before) << c.what;
  }
  // These two are refused even at page 1, so the page number is not the reason, and the results
  // differ.
  EXPECT_EQ(SaveAt("x.fpx", 80, 1), kKitNotForFormat);
  EXPECT_EQ(SaveAt("x.img", 44, 1), kKitFormatUnknown);
}

TEST_F(OptionsTest, FileInformationGivesTheResolutionInDpi) {
  // The tiffset calls remove both resolution tags and the unit. The Python step swaps the JFIF
  // segment, which ends at 4 + n, for an Exif one with an empty directory. Its 20 bytes are given
  // as 22 because a JPEG segment length counts its own two bytes.
  Sh("convert -size 20x10 xc:white -depth 8 -units PixelsPerCentimeter -density 80 cm.tif && "
     "convert -size 20x10 xc:white -depth 8 -units Undefined none.tif && tiffset -u 282 none.tif && "
     "tiffset -u 283 none.tif && tiffset -u 296 none.tif && "
     "convert -size 20x10 xc:white -units PixelsPerCentimeter -density 40 cm.jpg && "
     "python3 -c \"d=open('cm.jpg','rb').read();n=int.from_bytes(d[4:6],'big');"
     "exif=b'Exif\\0\\0II*\\0'+(8).to_bytes(4,'little')+bytes(2)+bytes(4);"
     "open('exif.jpg','wb').write(d[:2]+b'\\xff\\xe1'+(len(exif)+2).to_bytes(2,'big')+exif+d[4+n:])\"");
  // Centimetre densities are multiplied by 2.54 and rounded: 80 gives 203.2, so 203, and 40 gives
  // 101.6, so 102. A file without a density reports 0, not a default.
  struct Case { const char* what; const char* file; int dpi; } cases[] = {
      {"TIFF per centimetre", "cm.tif", 203}, {"TIFF without resolution", "none.tif", 0},
      {"JFIF per centimetre", "cm.jpg", 102}, {"Exif without density", "exif.jpg", 0}};
  for (const Case& c : cases) {
    KitFileInfo info;
    KitInitFileInfo(&info);
    ASSERT_EQ(KitGetFileInfo(Win(c.file).c_str(), &info), 1) << c.what;
    EXPECT_EQ(info.x_resolution, c.dpi) << c.what;
    EXPECT_EQ(info.y_resolution, c.dpi) << c.what;
    ASSERT_EQ(KitLoadFile(Win(c.file).c_str(), &bitmap_, 0), 1) << c.what;
    EXPECT_EQ(bitmap_.x_resolution, c.dpi) << c.what;
  }
}

// Percentages end at 100, so the default stop_at of 101 never stops anything.
struct Calls {
  std::vector<int> percents;
  int stop_at = 101;
  int answer = kKitStopped;
};

// user is the Calls given to KitSetStatusCallback, which must live for as long as the callback is
// set. With stop_at 50, the first report of 50 or more returns answer; earlier ones return 1 to go
// on.
int Record(int percent, void* user) {
  auto* calls = static_cast<Calls*>(user);
  calls->percents.push_back(percent);
  return percent >= calls->stop_at ? calls->answer : 1;
}

TEST_F(OptionsTest, TheCallbackIsCalledEveryFivePercentAndCanStop) {
  MakePhoto("photo", 200, 300);
  Sh("convert photo.ppm -compress none photo.tif");
  ASSERT_EQ(KitLoadFile(Win("photo.tif").c_str(), &bitmap_, 0), 1);
  struct Case { const char* what; const char* file; int format; } cases[] = {
      {"TIFF", "t.tif", kKitFormatTiff}, {"JPEG", "t.jpg", kKitFormatJpeg}, {"PCX", "t.pcx", kKitFormatPcx},
      {"GIF", "t.gif", kKitFormatGif}, {"Group 4", "t4.tif", kKitFormatTiffG4}};
  for (const Case& c : cases) {
    // This save runs without a callback and leaves the bytes that a stopped save must not change.
    ASSERT_EQ(SaveAt(c.file, c.format, 1), 1) << c.what;
    std::string before = ReadHost(c.file);
    Calls calls;
    KitSetStatusCallback(Record, &calls);
    ASSERT_EQ(SaveAt(c.file, c.format, 1), 1) << c.what;
    ASSERT_FALSE(calls.percents.empty()) << c.what;
    EXPECT_EQ(calls.percents.back(), 100) << c.what;
    // A step may be smaller than 5 but not larger. The first report has no predecessor and is not
    // checked.
    for (size_t i = 1; i < calls.percents.size(); ++i) EXPECT_LE(calls.percents[i] - calls.percents[i - 1], 5) << c.what;
    // Assigning to the same object clears the list and keeps the registered address valid.
    calls = Calls{{}, 50, kKitStopped};
    EXPECT_EQ(SaveAt(c.file, c.format, 1), kKitStopped) << c.what;
    EXPECT_EQ(ReadHost(c.file), before) << c.what << ": the file changed";
    // calls ends with this turn of the loop, so the callback has to be removed before that.
    KitSetStatusCallback(nullptr, nullptr);
  }
  // A stopped load leaves the record as it was.
  Calls calls{{}, 50, -77};
  KitSetStatusCallback(Record, &calls);
  KitBitmap other;
  KitInitBitmap(&other);
  // The result is the callback's own answer, here -77, and not a fixed stop code.
  EXPECT_EQ(KitLoadFile(Win("t.tif").c_str(), &other, 0), -77);
  EXPECT_EQ(other.allocated, 0);
  // A resize steps through its bands and stops with the record as it was.
  calls = Calls{};
  KitBitmap half;
  KitInitBitmap(&half);
  ASSERT_EQ(KitResample(&bitmap_, 100, 150, &half), 1);
  ASSERT_FALSE(calls.percents.empty());
  for (size_t i = 1; i < calls.percents.size(); ++i) EXPECT_LE(calls.percents[i] - calls.percents[i - 1], 5);
  KitFreeBitmap(&half);
  calls = Calls{{}, 50, kKitStopped};
  // No separate target is given this time, so bitmap_ itself is checked: its width stays 200
  // instead of becoming 100.
  EXPECT_EQ(KitResample(&bitmap_, 100, 150, nullptr), kKitStopped);
  EXPECT_EQ(bitmap_.width, 200);
  // A stopped colour change too.
  calls = Calls{{}, 50, kKitStopped};
  EXPECT_EQ(KitColorRes(&bitmap_, 8, kKitPaletteOptimised | kKitDitherDiffusion, nullptr, 0), kKitStopped);
  EXPECT_EQ(bitmap_.bits_per_pixel, 24);
  // calls is a local of this test, and the callback must not outlast it.
  KitSetStatusCallback(nullptr, nullptr);
}

}  // namespace
}  // namespace lumaro::kit::test
