// The page's any-angle rotation: which pages the engine takes, the same
// picture by each of its roads, ImageMagick's clockwise turn as the judge,
// and the refusals that leave the page for the kit untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/imagekit/edit_ops.h"
#include "platform/testing/test_root.h"
#include "viewer/docscope/adjust/rotate_page_bitmap.h"
#include "viewer/docscope/tests/view_test_support.h"

namespace docscope_test {
namespace {

using docscope::adjust::PixelsAddressable;
using docscope::adjust::RotatePageBitmap;

// Tests RotatePageBitmap on kit bitmaps: the pages it accepts, the result by each storage road,
// and the pages it must hand back unchanged. Bytes turns a page into a comparable string of its
// rows and size, without row padding, so pages stored differently can be compared. The fixture
// owns one page, which Make fills with a test pattern and LoadF with a drawn letter; both release
// the page before. The realloc hook outlives a single test, so TearDown resets it.
std::string Bytes(const KitBitmap& b) {
  std::string out;
  std::vector<std::uint8_t> row(static_cast<size_t>(b.bytes_per_line));
  for (int y = 0; y < b.height; ++y) {
    KitGetRow(&b, row.data(), y, b.bytes_per_line);
    out.append(reinterpret_cast<const char*>(row.data()), static_cast<size_t>(b.width * b.bits_per_pixel / 8));
  }
  // The size is part of the string, so equal bytes in another shape do not compare equal.
  return out + "/" + std::to_string(b.width) + "x" + std::to_string(b.height);
}

class RotatePageBitmapTest : public lumaro::test::RootedTest {
 protected:
  void TearDown() override {
    // Done here too because a failed ASSERT leaves a test before its own reset.
    docscope::adjust::SetDibRealloc(nullptr);
    if (page_.allocated) KitFreeBitmap(&page_);
    RootedTest::TearDown();
  }
  void Make(int width, int height, int bits, int perspective = kKitTopDown, const RGBQUAD* palette = nullptr,
            int colors = 0) {
    // Lets a test call Make repeatedly, as the loop over depths does, without leaking the last
    // page.
    if (page_.allocated) KitFreeBitmap(&page_);
    KitInitBitmap(&page_);
    ASSERT_EQ(KitCreateBitmap(&page_, width, height, bits, perspective, palette, colors), kKitSuccess);
    // A dark block in the top-left quarter, the rest mid grey.
    KitFillBitmap(&page_, bits <= 8 ? 128 : 0x808080);
    RECT block{0, 0, width / 2, height / 2};
    // The region limits the second fill to the block, 30x20 on a 60x40 page. It is freed
    // afterwards so that it does not linger on the page.
    KitSetRectRegion(&page_, &block);
    KitFillRegion(&page_, bits <= 8 ? 10 : 0x0A0A0A);
    KitFreeRegion(&page_);
  }
  // The "F" ImageMagick draws, loaded as a 24-bit record.
  void LoadF(const std::string& windows_name, int perspective) {
    const std::string host = root_.HostPath("C:\\" + windows_name);
    // An F has no symmetry, so a mirrored picture or a turn the wrong way shows up in the
    // comparison.
    ASSERT_EQ(std::system(("convert -size 120x80 xc:white -fill black -draw 'rectangle 30,10 44,70' "
                           "-draw 'rectangle 30,10 90,22' -draw 'rectangle 30,34 75,44' -type TrueColor '" +
                           host + "'")
                              .c_str()),
              0);
    if (page_.allocated) KitFreeBitmap(&page_);
    KitInitBitmap(&page_);
    // The file goes into a temporary bitmap first and is copied row by row, so that page_ can be
    // created with the row order the test asks for.
    KitBitmap loaded;
    KitInitBitmap(&loaded);
    ASSERT_EQ(KitLoadFile(("C:\\" + windows_name).c_str(), &loaded, 24), kKitSuccess);
    ASSERT_EQ(KitCreateBitmap(&page_, loaded.width, loaded.height, 24, perspective, nullptr, 0), kKitSuccess);
    std::vector<std::uint8_t> row(static_cast<size_t>(loaded.bytes_per_line));
    for (int y = 0; y < loaded.height; ++y) {
      KitGetRow(&loaded, row.data(), y, loaded.bytes_per_line);
      KitPutRow(&page_, row.data(), y, loaded.bytes_per_line);
    }
    KitFreeBitmap(&loaded);
  }
  // Zeroed from the start, because Make, LoadF and TearDown read allocated before any kit call has
  // set it.
  KitBitmap page_{};
};

TEST_F(RotatePageBitmapTest, TheEngineTakesColourAndGreyRampPagesOnly) {
  RGBQUAD ramp[256], colour[256], fake[256];
  for (int i = 0; i < 256; ++i) {
    ramp[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    colour[i] = RGBQUAD{static_cast<BYTE>(i), 0, static_cast<BYTE>(255 - i), 0};
    fake[i] = ramp[i];
  }
  // Entries 0 to 4 sum to 30 without being the ramp.
  fake[0] = RGBQUAD{30, 0, 0, 0};
  // The true ramp's first five entries also sum to 30: 3 x (0 + 1 + 2 + 3 + 4). A check of the sum
  // alone would take this palette for grey.
  fake[1] = fake[2] = fake[3] = fake[4] = RGBQUAD{0, 0, 0, 0};
  struct Case {
    const char* what;
    int bits;
    const RGBQUAD* palette;
    int colors;
    int answer;
  } cases[] = {
      {"24 bits", 24, nullptr, 0, 1},
      {"an 8-bit grey ramp", 8, ramp, 256, 1},
      {"1 bit", 1, nullptr, 0, 0},
      {"4 bits", 4, nullptr, 0, 0},
      {"16 bits", 16, nullptr, 0, 0},
      {"32 bits", 32, nullptr, 0, 0},
      {"an 8-bit colour palette", 8, colour, 256, 0},
      {"first five summing to 30, not a ramp", 8, fake, 256, 0},
      {"a palette too short to read", 8, ramp, 4, 0},
  };
  for (const Case& c : cases) {
    Make(60, 40, c.bits, kKitTopDown, c.palette, c.colors);
    const std::string before = Bytes(page_);
    const int answer = RotatePageBitmap(&page_, 30.0f, 1);
    // Only zero or non-zero matters: non-zero means the page was turned, zero that the caller
    // still has to turn it.
    EXPECT_EQ(answer != 0, c.answer != 0) << c.what;
    if (!c.answer) {
      EXPECT_TRUE(Bytes(page_) == before) << c.what << ": untouched";
      continue;
    }
    // 60x40 at 30 degrees is about 72 wide: 60 cos 30 + 40 sin 30.
    EXPECT_GT(page_.width, 60) << c.what;
    // The corners are white.
    std::vector<std::uint8_t> row(static_cast<size_t>(page_.bytes_per_line));
    KitGetRow(&page_, row.data(), 0, page_.bytes_per_line);
    // Make paints nothing as bright as 255, so this byte can only be background.
    EXPECT_EQ(row[0], 255) << c.what;
  }
  EXPECT_EQ(RotatePageBitmap(nullptr, 30.0f, 1), 0);
}

TEST_F(RotatePageBitmapTest, EveryRoadTurnsTheSamePictureClockwise) {
  // Path A top-down, path A bottom-up, path B (rows held beyond the height).
  LoadF("F_DOWN.BMP", kKitTopDown);
  // Confirms the precondition of path A; the matching ASSERT_FALSE below does so for path B.
  // Without them a road could go untested while the pictures still agreed.
  ASSERT_TRUE(PixelsAddressable(&page_));
  ASSERT_NE(RotatePageBitmap(&page_, 30.0f, 1), 0);
  const std::string top_down = Bytes(page_);
  const int width = page_.width, height = page_.height;
  // Saved now because the next LoadF replaces the page; the file is compared with ImageMagick's
  // turn further down.
  KitSaveFile("C:\\OURS.BMP", &page_, kKitFormatBmp, 24, 0);

  LoadF("F_UP.BMP", kKitBottomUp);
  ASSERT_NE(RotatePageBitmap(&page_, 30.0f, 1), 0);
  EXPECT_TRUE(Bytes(page_) == top_down) << "bottom-up rows";

  LoadF("F_B.BMP", kKitTopDown);
  // The F is 80 rows high: 83 rows are held, then the height goes back to 80.
  ASSERT_EQ(KitGrowRows(&page_, page_.height + 3), kKitSuccess);
  ASSERT_EQ(KitSetHeight(&page_, page_.height - 3), kKitSuccess);
  ASSERT_FALSE(PixelsAddressable(&page_));
  ASSERT_NE(RotatePageBitmap(&page_, 30.0f, 1), 0);
  EXPECT_TRUE(Bytes(page_) == top_down) << "the device-independent copy";

  // ImageMagick's clockwise turn of the same picture.
  const std::string magick = root_.HostPath("C:\\MAGICK.PGM"), ours = root_.HostPath("C:\\OURS.PGM");
  // A positive -rotate is clockwise, as is RotatePageBitmap's angle. RotateBuffer's own positive
  // angles go counter-clockwise.
  ASSERT_EQ(std::system(("convert '" + root_.HostPath("C:\\F_DOWN.BMP") + "' -background white -rotate 30 -colorspace gray '" +
                         magick + "'")
                            .c_str()),
            0);
  ASSERT_EQ(std::system(("convert '" + root_.HostPath("C:\\OURS.BMP") + "' -colorspace gray '" + ours + "'").c_str()), 0);
  const GreyImage theirs = ReadPgm(magick), mine = ReadPgm(ours);
  // ImageMagick's turn keeps a pixel more on every side: centre on centre.
  ASSERT_LE(std::abs(theirs.width - width), 2);
  ASSERT_LE(std::abs(theirs.height - height), 2);
  // Half the size difference lines up the centres: a picture 2 pixels wider is read from column 1.
  const int dx = (theirs.width - width) / 2, dy = (theirs.height - height) / 2;
  double sum = 0;
  int n = 0;
  // The margin of 10 leaves out the outer rows and columns, and keeps the shifted index inside the
  // other picture, as dx and dy are at most 1 either way.
  for (int y = 10; y < height - 10; ++y)
    for (int x = 10; x < width - 10; ++x) {
      sum += std::abs(mine.pixels[static_cast<size_t>(y) * mine.width + x] -
                      theirs.pixels[static_cast<size_t>(y + dy) * theirs.width + x + dx]);
      ++n;
    }
  EXPECT_LE(sum / n, 3.0) << "mean error away from the edges";

  // The kit's turn of a 16-bit page agrees in size.
  KitBitmap sixteen;
  KitInitBitmap(&sixteen);
  ASSERT_EQ(KitCreateBitmap(&sixteen, 120, 80, 16, kKitTopDown, nullptr, 0), kKitSuccess);
  // The kit's angle is in hundredths of a degree, so 3000 is the same 30 degrees. A 16-bit page is
  // one the engine turns down.
  ASSERT_EQ(KitRotate(&sixteen, 3000, 1, 0xFFFFFF), kKitSuccess);
  EXPECT_EQ(sixteen.width, width);
  EXPECT_EQ(sixteen.height, height);
  KitFreeBitmap(&sixteen);
}

// Acts as a failed reallocation: a null handle, with the old block left alone.
HGLOBAL RefuseRealloc(HGLOBAL, std::size_t, UINT) { return HGLOBAL(); }

TEST_F(RotatePageBitmapTest, RefusalsLeaveThePageForTheKit) {
  // The device-independent copy cannot grow: nothing turned, the caller's kit turn runs.
  Make(60, 40, 24);
  // Rows held beyond the height send the page down the device-independent road, the one that calls
  // the hook.
  ASSERT_EQ(KitGrowRows(&page_, 43), kKitSuccess);
  ASSERT_EQ(KitSetHeight(&page_, 40), kKitSuccess);
  docscope::adjust::SetDibRealloc(RefuseRealloc);
  std::string before = Bytes(page_);
  EXPECT_EQ(RotatePageBitmap(&page_, 30.0f, 1), 0);
  EXPECT_TRUE(Bytes(page_) == before);
  docscope::adjust::SetDibRealloc(nullptr);
  // A colour page wider than the engine's rows take.
  Make(12000, 2, 24);
  before = Bytes(page_);
  // The pointer is compared as well as the bytes, since a new block with the same content would
  // pass the byte check alone.
  const std::uint8_t* bits = page_.bits;
  EXPECT_EQ(RotatePageBitmap(&page_, 30.0f, 1), 0);
  EXPECT_EQ(page_.bits, bits) << "nothing re-allocated";
  EXPECT_TRUE(Bytes(page_) == before);
}

}  // namespace
}  // namespace docscope_test
