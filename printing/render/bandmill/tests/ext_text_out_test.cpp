// RBExtTextOut: device-font text recorded as glyphs and replayed.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/testing/test_root.h"
#include "printing/render/bandmill/glyph_code_cache.h"
#include "printing/render/bandmill/tests/replay_harness.h"

namespace bandmill::test {
namespace {

class ExtTextOut : public lumaro::test::RootedTest {};

bool Black(const PageImage& image, int x, int y) {
  return (image.bits[y * image.widthBytes + x / 8] & (0x80 >> (x % 8))) == 0;
}

struct Ink {
  int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1, pixels = 0;
};

Ink InkOf(const PageImage& image, int width, int height) {
  Ink ink;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (Black(image, x, y)) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
        ++ink.pixels;
      }
  return ink;
}

RBPHYSFONT Realised(RBPAGEHANDLE* h, void* dev) {
  LOGFONTW f{};
  f.lfHeight = -40;
  std::memcpy(f.lfFaceName, u"Liberation Sans", 32);
  RBPHYSFONT font;
  EXPECT_EQ(RBRealizeObject(h, dev, 3, &f, &font, nullptr), 128);
  return font;
}

TEST_F(ExtTextOut, RecordsCachedGlyphsAndClipsThroughTheBlit) {
  const PAGESTUFFtag page = MakePage(320, 2, 32, 32);
  DRAWMODE mode{};
  mode.Rop2 = 13;
  mode.bkMode = 1;
  mode.bkColor = 0xFFFFFF;
  std::uint32_t extent = 0;
  auto rec = RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) {
    RBPHYSFONT font = Realised(h, dev);
    extent = RBExtTextOut(h, dev, 10, 10, nullptr, "HI H", 4, &font, &mode, nullptr, nullptr, nullptr, 0, 0, nullptr, 0);
    ASSERT_NE(font.cache, nullptr);
    EXPECT_NE(font.cache->GetGlyphIndex('H'), 0);
    EXPECT_EQ(font.cache->GetPageSerial('H'), h->page->serial());
    EXPECT_EQ(font.cache->GetGlyphIndex(' '), 0);  // a space only advances
    // Cut by a clip rectangle: drawn through the blit, not stored again.
    const QXRECT clip{200, 0, 215, 64};
    EXPECT_NE(RBExtTextOut(h, dev, 200, 10, &clip, "H", 1, &font, &mode, nullptr, nullptr, nullptr, 0, 0, nullptr, 0),
              0x80000000u);
    EXPECT_EQ(RBExtTextOut(h, dev, 0, 0, nullptr, "", 0, &font, &mode, nullptr, nullptr, nullptr, 0, 0, nullptr, 0),
              1u);
    EXPECT_EQ(RBRealizeObject(h, dev, -3, nullptr, &font, nullptr), 128);
    EXPECT_EQ(font.cache, nullptr);
  });
  const int width = static_cast<int>(extent & 0xFFFF), height = static_cast<int>(extent >> 16);
  EXPECT_GT(width, 40);
  EXPECT_GT(height, 30);
  const PageImage image = Replay(*rec, 0);
  const Ink left = InkOf(image, 190, 64);
  ASSERT_GT(left.pixels, 100);
  EXPECT_GE(left.left, 10);
  EXPECT_LE(left.right, 10 + width);
  EXPECT_GE(left.top, 10);
  EXPECT_LE(left.bottom, 10 + height);
  // The clipped glyph inks only inside its clip rectangle.
  int clippedInk = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 190; x < 320; ++x)
      if (Black(image, x, y)) {
        ++clippedInk;
        EXPECT_TRUE(x >= 200 && x < 215) << x << "," << y;
      }
  EXPECT_GT(clippedInk, 20);
}

}  // namespace
}  // namespace bandmill::test
