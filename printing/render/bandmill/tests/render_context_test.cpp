/*
 * Checks what opening a renderer works out from a page description, and the colour lookups that
 * need no open page. The first two tests open a context through the fixture and read its fields:
 * kind, brush cache and tile sizes, then origins, factors and threshold matrix on a landscape
 * page. The last test calls the palette and grey functions directly on a palette built in place.
 */
#include <gtest/gtest.h>

#include "printing/render/bandmill/tests/context_fixture.h"

namespace bandmill::test {
namespace {

TEST(RenderContext, KindsAndBrushCacheSizes) {
  struct Case {
    std::uint32_t renderer;
    std::uint8_t scale;
    RendererKind kind;
    std::uint16_t entries;
  };
  // The cache divides 65528 bytes by the size of an entry: 24 bytes, the tile and its mask. At
  // scale 4 a mono tile is 32 x 32 bits, so 65528 / (24 + 128 + 128) gives 234. At scale 1 far
  // more would fit and the count stops at 255.
  const Case cases[] = {{0, 4, kMono, 234}, {15, 4, kRGB, 20}, {0, 1, kMono, 255},
                        {4, 4, kPlanes, 65528 / (24 + 384 + 128)}, {10, 4, kIndexed, 65528 / (24 + 1024 + 128)}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.renderer);
    ContextFixture f(k.renderer, 64, 8, k.scale);
    EXPECT_EQ(f.c->kind, k.kind);
    EXPECT_EQ(f.c->brushCacheCount, k.entries);
    EXPECT_EQ(f.c->tileWidth, 8 * k.scale);
    EXPECT_EQ(f.c->maskBytes, 8 * k.scale * 8 * k.scale / 8);
  }
  // A tile too large for even one entry refuses the page.
  TestHost host;
  ReplayPage rp{};
  rp.callbacks = host.callbacks();
  PAGESTUFFtag page = MakePage(64, 1, 8, 8);
  // Such a tile alone takes 160 * 160 * 3 = 76800 bytes, more than the 65528 available.
  page.patternScaleX = page.patternScaleY = 20;  // 160 x 160 x 24 bits
  EXPECT_EQ(OpenRenderer(&rp, &rp.renderContext, 15, nullptr, host.context(), &rp.callbacks, page), -2);
  // No close follows a refused open, so it must have freed its own blocks.
  EXPECT_EQ(host.liveBlocks(), 0);
}

TEST(RenderContext, OrientationMatrixAndFactors) {
  PAGESTUFFtag page = MakePage(64, 1, 8, 8);
  page.landscape = 1;
  page.pageExtentX = 8;
  page.pageExtentY = 64;
  page.printableHeight = 6000;
  page.ditherOriginX = 100;
  page.ditherOriginY = 50;
  page.patternScaleX = 2;
  page.patternScaleY = 0;
  page.dashScaleX = 3;
  page.dashScaleY = 0;
  static const std::uint8_t matrix[4] = {1, 2, 3, 4};
  page.thresholdMatrix[1] = matrix;
  page.matrixWidth = 0;  // a width of 0 selects the default matrix
  page.matrixHeight = 2;
  ContextFixture f(0, 64, 8, 0, nullptr, page);
  // Landscape turns the dither origin: x becomes 6000 - 50 and y takes the old x.
  EXPECT_EQ(f.c->originX, 5950);
  EXPECT_EQ(f.c->originY, 100);
  EXPECT_EQ(f.c->scaleX, 1);  // factors exchanged, zeros made 1
  EXPECT_EQ(f.c->scaleY, 1);
  EXPECT_EQ(f.c->dashScaleX, 1);
  EXPECT_EQ(f.c->dashScaleY, 3);
  EXPECT_EQ(f.c->thresholdMatrix[1], DefaultThresholdMatrix);
  EXPECT_EQ(f.c->matrixWidth, 8);
}

TEST(RenderContext, NearestPaletteIndexAndGreyLevels) {
  std::uint8_t palette[1024] = {};
  // Entries are stored blue, green, red and a spare byte, while a COLORREF has red lowest, so
  // 0x1E140A means 10, 20, 30.
  auto set = [&](int i, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    palette[4 * i] = b, palette[4 * i + 1] = g, palette[4 * i + 2] = r;
  };
  for (int i = 0; i < 256; ++i) set(i, 255, 255, 255);
  set(3, 10, 20, 30);
  set(7, 100, 0, 0);
  set(9, 120, 0, 0);
  EXPECT_EQ(NearestPaletteIndex(palette, 0x1E140A, 0), 3);
  EXPECT_EQ(NearestPaletteIndex(palette, 0x000001, 0), 0);  // absent in exact mode
  EXPECT_EQ(NearestPaletteIndex(palette, 110, 1), 7);       // equally near: the lower index
  EXPECT_EQ(NearestPaletteIndex(palette, 119, 1), 9);
  EXPECT_EQ(NearestPaletteIndex(palette, 0xFFFFFF, 1), 0);
  EXPECT_EQ(GreyLevel(0xFFFFFF), 255);
  // The values fit weights of 30, 59 and 11 in 100 with the fraction dropped: 255 * 59 / 100 =
  // 150.45 gives 150.
  EXPECT_EQ(GreyLevel(0x0000FF), 76);
  EXPECT_EQ(GreyLevel(0x00FF00), 150);
  EXPECT_EQ(GreyLevel(0xFF0000), 28);
}

}  // namespace
}  // namespace bandmill::test
