// The solid fills of the device-font text entry, replayed into a one-bit page.
#include <gtest/gtest.h>

#include "printing/render/bandmill/tests/replay_harness.h"
#include "printing/render/bandmill/text_fills.h"

namespace bandmill::test {
namespace {

bool Black(const PageImage& image, int x, int y) {
  return (image.bits[y * image.widthBytes + x / 8] & (0x80 >> (x % 8))) == 0;
}

TEST(TextFills, RectangleStaysInsideTheClipAndBarsFollowTheirCorners) {
  const PAGESTUFFtag page = MakePage(64, 2, 32, 32);
  auto rec = RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) {
    RBPHYSBRUSH brush;
    ASSERT_TRUE(RealiseSolidBrush(h, dev, 0x000000, &brush));
    // Crosses the band boundary at row 32 and is cut at column 20.
    EXPECT_TRUE(FillTextRectangle(h, dev, {10, 28, 30, 36}, {0, 0, 20, 64}, &brush));
    // Wholly outside the clip: nothing to draw is no failure.
    EXPECT_TRUE(FillTextRectangle(h, dev, {40, 0, 50, 10}, {0, 0, 20, 64}, &brush));
    // A bar turned by 90 degrees: a tall thin rectangle as four corners.
    const QXPOINT corners[4] = {{40, 40}, {44, 40}, {44, 60}, {40, 60}};
    EXPECT_TRUE(DrawRotatedBar(h, dev, corners, {0, 0, 64, 64}, &brush));
    FreeSolidBrush(h, dev, &brush);
  });
  const PageImage image = Replay(*rec, 0);
  int outside = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const bool inFill = x >= 10 && x < 20 && y >= 28 && y < 36;
      const bool inBar = x >= 40 && x <= 44 && y >= 40 && y <= 60;
      if (inFill) {
        EXPECT_TRUE(Black(image, x, y)) << x << "," << y;
      }
      if (!inFill && !inBar && Black(image, x, y)) ++outside;
    }
  }
  EXPECT_EQ(outside, 0);
  EXPECT_TRUE(Black(image, 42, 50));
}

}  // namespace
}  // namespace bandmill::test
