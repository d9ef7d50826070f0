// Brush realisation into tiles and the most-recently-used brush cache.
#include <gtest/gtest.h>

#include <bit>

#include "printing/render/bandmill/hatch_tiles.h"
#include "printing/render/bandmill/tests/context_fixture.h"

namespace bandmill::test {
namespace {

// Counts CountingRealise calls. It is global because a plain function installed as realiseBrush
// has no state of its own, so a test must zero it before use.
int g_realisations = 0;
std::uint16_t CountingRealise(RenderContext*) {
  ++g_realisations;
  return 0;
}

// With three entries, A, B and C miss and fill the cache. The second A hits and moves to the
// front, giving A, C, B. D then takes over the tail entry, B, which leaves D, A, C after four
// realisations.
TEST(BrushCache, LeastRecentlyUsedEntryIsReplaced) {
  ContextFixture f(0, 64, 8);
  f.c->brushCacheCount = 3;  // a small cache: entries 0, 1, 2
  // 0xFF ends the linked list, as the walk below relies on. Making entry 2 the tail keeps the
  // entries beyond the shortened cache out of reach.
  f.c->brushEntries[2].next = 0xFF;
  f.c->realiseBrush = &CountingRealise;
  g_realisations = 0;
  for (std::uint32_t id : {0xA, 0xB, 0xC, 0xA, 0xD}) f.SelectBrush(id, 0, 0);
  EXPECT_EQ(g_realisations, 4);  // A is realised once
  std::vector<std::uint32_t> order;
  for (std::uint16_t i = f.c->brushCacheHead; i != 0xFF; i = f.c->brushEntries[i].next) {
    order.push_back(f.c->brushEntries[i].brushId);
  }
  EXPECT_EQ(order, (std::vector<std::uint32_t>{0xD, 0xA, 0xC}));
  // A new foreground gives the same brush a second entry.
  f.c->foreground = 0x123456;
  f.SelectBrush(0xD, 0, 0);
  EXPECT_EQ(g_realisations, 5);
}

// A failed realisation must not be remembered as a usable entry. The second selection with the
// same id would otherwise hit it, so the null tile is checked twice before a valid solid brush
// shows that the cache still works.
TEST(BrushCache, FailedRealisationNeverHitsAndLeavesNoTile) {
  ContextFixture f(0, 64, 8);
  f.SelectBrush(0x21, 2, 0, 9);  // hatch style 9 does not exist
  EXPECT_EQ(f.c->tile, nullptr);
  f.SelectBrush(0x21, 2, 0, 9);
  EXPECT_EQ(f.c->tile, nullptr);
  f.SelectBrush(0x22, 0, 0xFFFFFF);
  EXPECT_NE(f.c->tile, nullptr);
}

TEST(BrushRealise, SolidGreysFollowTheThresholdMatrix) {
  ContextFixture f(0, 64, 8);
  for (int g = 0; g < 256; g += 17) {
    SCOPED_TRACE(g);
    // The id differs for each grey, so no tile of an earlier grey can be taken from the cache.
    f.SelectBrush(0x100 + g, 0, static_cast<std::uint32_t>(g * 0x010101));
    int set = 0;
    for (int i = 0; i < 8; ++i) set += std::popcount(f.c->tile[i]);
    int expected = 0;
    // A tile bit is set where the grey reaches the cell's threshold, so the number of set bits
    // must equal the number of cells not above g.
    for (std::uint8_t cell : DefaultThresholdMatrix) expected += g >= cell ? 1 : 0;
    EXPECT_EQ(set, expected);
  }
  f.SelectBrush(0x300, 0, 0xFFFFFF);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(f.c->tile[i], 0xFF);
  f.SelectBrush(0x301, 0, 0x000000);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(f.c->tile[i], 0x00);
}

TEST(BrushRealise, HatchLinesScaleWithThePatternFactor) {
  for (std::uint8_t scale : {4, 8}) {
    SCOPED_TRACE(int{scale});
    ContextFixture f(15, 64, 8, scale);
    f.c->background = 0x00FF00;
    f.SelectBrush(0x40, 2, 0x0000FF, 1);  // vertical
    // The planes of a tile row lie one after another: red at 0, green at w, blue at 2 * w. The
    // hatch lines at columns 30 to 33 of 64 shrink to columns 15 and 16 at scale 4 and stay four
    // wide at scale 8.
    const int w = f.c->tileWidth;
    const int lineWidth = scale == 4 ? 2 : 4;
    int red = 0;
    for (int col = 0; col < w; ++col) red += f.c->tile[col] == 0xFF ? 1 : 0;  // red plane of row 0
    EXPECT_EQ(red, lineWidth);
    EXPECT_EQ(f.c->tile[(scale == 4 ? 15 : 30)], 0xFF);
    EXPECT_EQ(f.c->tile[w + 0], 0xFF);  // green plane: the background
    int maskBits = 0;
    // The mask has one bit per pixel, so row 0 takes w / 8 bytes, and only line pixels are set in
    // it.
    for (int i = 0; i < w / 8; ++i) maskBits += std::popcount(f.c->tileMask[i]);
    EXPECT_EQ(maskBits, lineWidth);
  }
}

TEST(BrushRealise, PatternBitmapsScaleToTheTile) {
  // An 8 x 8 one-bit pattern at tile 32 gives 4 x 4 blocks; its mask is full.
  std::vector<std::uint8_t> object(36 + 8 * 4, 0);
  // The pattern object has a 36-byte header: height at 14, width at 16, planes at 18, bits per
  // pixel at 19 and bytes per row at 20. The size fits the single byte written at 8, here 68.
  object[4] = 3, object[8] = static_cast<std::uint8_t>(object.size());
  object[14] = 8, object[16] = 8, object[18] = 1, object[19] = 1, object[20] = 4;
  for (int r = 0; r < 8; ++r) object[36 + 4 * r] = static_cast<std::uint8_t>(0x80 >> r);  // a diagonal
  ContextFixture f(10, 64, 8, 4);
  f.replay().firstIndexOffset = 1;
  // For style 3 the brush's colour field carries the pattern's object id, 0x77, which must match
  // this slot. The slot borrows the vector's storage and is emptied before the fixture closes the
  // renderer.
  f.replay().cacheSlot[0] = ReplayCacheSlot{0x77, 0, 0, object.data()};
  f.c->foregroundLevel = 9;
  f.c->backgroundLevel = 200;
  f.SelectBrush(0x50, 3, 0x77);
  for (int r = 0; r < 32; ++r) {
    for (int col = 0; col < 32; ++col) {
      // A set pattern bit takes the foreground level and a clear one the background level. Pattern
      // row 5 has only bit 5 set, so the tile holds 9 at rows and columns 20 to 23.
      EXPECT_EQ(f.c->tile[r * 32 + col], (r / 4 == col / 4) ? 9 : 200) << r << "," << col;
    }
  }
  for (int i = 0; i < f.c->maskBytes; ++i) EXPECT_EQ(f.c->tileMask[i], 0xFF);
  f.replay().cacheSlot[0] = ReplayCacheSlot{};
}

TEST(BrushRealise, ColourPatternMaskMarksPixelsUnlikeTheBackground) {
  // A 2 x 1 24-bit pattern, white (the background) and blue, at tile 8: each
  // pixel covers 4 tile columns. A 16 x 1 one, larger than the tile, is
  // sampled at every second pixel: all white.
  for (std::uint16_t width : {2, 16}) {
    SCOPED_TRACE(width);
    const std::uint16_t rowBytes = static_cast<std::uint16_t>((width + 3) / 4 * 4);
    std::vector<std::uint8_t> object(36 + 3 * rowBytes, 0);
    object[4] = 3, object[8] = static_cast<std::uint8_t>(object.size());
    object[14] = 1, object[16] = static_cast<std::uint8_t>(width), object[18] = 3, object[19] = 8;
    object[20] = static_cast<std::uint8_t>(rowBytes);
    for (int x = 0; x < width; ++x) {
      const bool blue = x % 2 == 1;
      object[36 + x] = blue ? 0 : 255;
      object[36 + rowBytes + x] = blue ? 0 : 255;
      object[36 + 2 * rowBytes + x] = 255;
    }
    ContextFixture f(15, 64, 8);
    f.replay().firstIndexOffset = 1;
    f.replay().cacheSlot[0] = ReplayCacheSlot{0x78, 0, 0, object.data()};
    f.SelectBrush(0x51, 3, 0x78);
    ASSERT_NE(f.c->tile, nullptr);
    // At width 2 the blue pixel covers columns 4 to 7, the low four bits of the mask byte. At
    // width 16 the samples fall on the even, white pixels and no bit is set.
    EXPECT_EQ(f.c->tileMask[0], width == 2 ? 0x0F : 0x00);
    EXPECT_EQ(f.c->tile[4], width == 2 ? 0 : 255);  // red plane, column 4
    EXPECT_EQ(f.c->tile[16 + 4], 255);               // blue plane
    f.replay().cacheSlot[0] = ReplayCacheSlot{};
  }
}

TEST(BrushRealise, IndexedWithoutPaletteTakesTheRedByte) {
  ContextFixture f(10, 64, 8);
  // Unequal channels tell the red byte from a mix: the plain average of 200, 10 and 10 would be
  // 73.
  f.SelectBrush(0x60, 0, 0x0A0AC8);  // red 200, green 10, blue 10
  for (int i = 0; i < 64; ++i) EXPECT_EQ(f.c->tile[i], 200);
}

// A hatch tile is 64 x 64 bits in rows of 8 bytes, leftmost pixel in the high bit. The forward
// diagonal starts at column 30 + row and wraps at 64.
TEST(HatchTiles, LinesSitAt30To33) {
  const std::uint8_t* horizontal = HatchTile(0);
  EXPECT_EQ(horizontal[29 * 8], 0x00);
  EXPECT_EQ(horizontal[30 * 8 + 5], 0xFF);
  EXPECT_EQ(horizontal[33 * 8], 0xFF);
  const std::uint8_t* forward = HatchTile(2);
  EXPECT_EQ(forward[0 * 8 + 3], 0x03);  // row 0: columns 30..33
  EXPECT_EQ(forward[0 * 8 + 4], 0xC0);
  EXPECT_EQ(forward[40 * 8 + 0], 0x03);  // row 40: columns 70..73 mod 64 = 6..9
  EXPECT_EQ(forward[40 * 8 + 1], 0xC0);
}

}  // namespace
}  // namespace bandmill::test
