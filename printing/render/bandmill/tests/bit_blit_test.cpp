#include <gtest/gtest.h>

#include <vector>

#include "platform/base/byte_order.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/object_cache.h"
#include "printing/render/bandmill/tests/context_fixture.h"

namespace bandmill {
namespace {

// A bitmap object image (kind 3) of `rows` rows of the given planes and
// depth, with an optional palette (blue, green, red per entry).
std::vector<std::uint8_t> BitmapObject(std::uint8_t planes, std::uint8_t bpp, std::uint16_t width,
                                       std::uint16_t rows, const std::vector<std::uint8_t>& palette,
                                       const std::vector<std::uint8_t>& pixels, std::uint8_t bitOffset = 0) {
  const std::uint16_t count = static_cast<std::uint16_t>(palette.size() / 3);
  const std::uint16_t rowBytes = static_cast<std::uint16_t>(((bitOffset + width) * bpp + 31) / 32 * 4);
  const std::uint32_t at = BitmapPixelOffset(count);
  std::vector<std::uint8_t> o(at + static_cast<std::size_t>(rows) * planes * rowBytes, 0);
  lumaro::StoreLE16(o.data() + 4, kBitmapKind);
  lumaro::StoreLE32(o.data() + 8, static_cast<std::uint32_t>(o.size()));
  o[13] = bitOffset;
  lumaro::StoreLE16(o.data() + 14, rows);
  lumaro::StoreLE16(o.data() + 16, width);
  o[18] = planes;
  o[19] = bpp;
  lumaro::StoreLE16(o.data() + 20, rowBytes);
  lumaro::StoreLE16(o.data() + 28, count);
  std::copy(palette.begin(), palette.end(), o.begin() + 34);
  for (std::size_t i = 0; i < pixels.size() && at + i < o.size(); ++i) o[at + i] = pixels[i];
  return o;
}

TEST(BitBlit, OneBitSourceOnMonoOpaqueAndTransparent) {
  test::ContextFixture f(0, 16, 1);
  // 8 pixels 1010 1100 without a table: 1 is the foreground (black).
  const auto o = BitmapObject(1, 1, 8, 1, {}, {0xAC, 0, 0, 0});
  f.c->source = o.data();
  f.c->foreground = 0x000000, f.c->background = 0xFFFFFF;
  f.c->rop3 = 0xCC;
  f.c->backgroundMode = 2;
  f.Row(0)[0] = 0x00;
  ASSERT_EQ(f.c->bitBlt(f.c), 0);
  EXPECT_EQ(f.Row(0)[0], static_cast<std::uint8_t>(~0xAC));  // 1 bits black (0), 0 bits white (1)
  // Transparent: the 0 bits equal the background and leave the band.
  f.c->backgroundMode = 1;
  f.Row(0)[0] = 0x0F;
  ASSERT_EQ(f.c->bitBlt(f.c), 0);
  EXPECT_EQ(f.Row(0)[0], static_cast<std::uint8_t>(0x0F & ~0xAC));
}

TEST(BitBlit, GreyOfAThreePlanePixelMeetsTheThreshold) {
  test::ContextFixture f(0, 16, 1);
  // (200, 100, 50) has grey 124: set where the cell is at most 124.
  std::vector<std::uint8_t> planes(24, 200);
  std::fill(planes.begin() + 8, planes.begin() + 16, 100);
  std::fill(planes.begin() + 16, planes.end(), 50);
  const auto o = BitmapObject(3, 8, 8, 1, {}, planes);
  f.c->source = o.data();
  f.c->backgroundMode = 2;
  ASSERT_EQ(f.c->bitBlt(f.c), 0);
  std::uint8_t expected = 0;
  for (int k = 0; k < 8; ++k) {
    if (124 >= f.c->thresholdMatrix[1][k]) expected |= static_cast<std::uint8_t>(0x80 >> k);
  }
  EXPECT_EQ(f.Row(0)[0], expected);
}

TEST(BitBlit, ThresholdPhaseFollowsPageColumns) {
  std::vector<std::uint8_t> grey(16, 100);
  const auto o = BitmapObject(1, 8, 16, 1, {}, grey);
  std::vector<std::uint8_t> atZero, atWidth;
  for (std::uint16_t x : {0, 8}) {
    test::ContextFixture f(0, 32, 1);
    f.c->source = o.data();
    f.c->backgroundMode = 2;
    f.c->x = x;
    ASSERT_EQ(f.c->bitBlt(f.c), 0);
    (x == 0 ? atZero : atWidth).assign(f.Row(0) + x / 8, f.Row(0) + x / 8 + 2);
  }
  EXPECT_EQ(atZero, atWidth);
}

TEST(BitBlit, HatchedOperationsKeepSourceAlignmentUnderTheMask) {
  // 0xB8 under a hatch on kind 0: the band keeps its value under clear mask
  // bits, and the pixels after them still take their own source columns.
  test::ContextFixture f(0, 16, 8);
  f.SelectBrush(3, 2, 0x000000, 1);  // vertical hatch
  std::vector<std::uint8_t> pixels(8 * 4, 0);
  for (int r = 0; r < 8; ++r) pixels[r * 4] = 0x5A, pixels[r * 4 + 1] = 0xC3;
  const auto o = BitmapObject(1, 1, 16, 8, {}, pixels);
  f.c->source = o.data();
  f.c->rop3 = 0xB8;
  f.c->backgroundMode = 2;
  for (int r = 0; r < 8; ++r) f.Row(r)[0] = 0x33, f.Row(r)[1] = 0x33;
  ASSERT_EQ(f.c->bitBlt(f.c), 0);
  // Each bit: result = rop(P, S, D) where the mask takes part, else D.
  for (int r = 0; r < 8; ++r) {
    for (int b = 0; b < 2; ++b) {
      const std::uint8_t mask = f.c->tileMask[r * ((f.c->tileWidth + 7) / 8) + b % ((f.c->tileWidth + 7) / 8)];
      const std::uint8_t tile = f.c->tile[r * ((f.c->tileWidth + 7) / 8) + b % ((f.c->tileWidth + 7) / 8)];
      const std::uint8_t s = static_cast<std::uint8_t>(~(b == 0 ? 0x5A : 0xC3));  // 1 bits are black
      std::uint8_t expected = 0;
      for (int k = 0; k < 8; ++k) {
        const int bit = 7 - k;
        const int p = (tile >> bit) & 1, sv = (s >> bit) & 1, d = (0x33 >> bit) & 1;
        const int v = (mask >> bit) & 1 ? (0xB8 >> (4 * p + 2 * sv + d)) & 1 : d;
        expected |= static_cast<std::uint8_t>(v << bit);
      }
      EXPECT_EQ(f.Row(r)[b], expected) << "row " << r << " byte " << b;
    }
  }
}

TEST(BitBlit, SourceAndDestinationIgnoreTheBrushOnKind3) {
  test::ContextFixture f(15, 8, 1);
  f.SelectBrush(3, 2, 0x0000FF, 3);
  const auto o = BitmapObject(3, 8, 4, 1, {}, {0xF0, 0xF0, 0x0F, 0x0F, 0x33, 0x33, 0x33, 0x33, 0xFF, 0, 0xFF, 0});
  f.c->source = o.data();
  f.c->rop3 = 0x88;
  f.c->backgroundMode = 2;
  for (int k = 0; k < 3; ++k) std::fill(f.Row(0, k), f.Row(0, k) + 4, 0xAA);
  ASSERT_EQ(f.c->bitBlt(f.c), 0);
  EXPECT_EQ(f.Row(0, 0)[0], 0xA0);
  EXPECT_EQ(f.Row(0, 0)[2], 0x0A);
  EXPECT_EQ(f.Row(0, 1)[1], 0x22);
  EXPECT_EQ(f.Row(0, 2)[1], 0x00);
  EXPECT_EQ(f.Row(0, 2)[2], 0xAA);
}

TEST(BitBlit, FormatsNotTakenDrawNothing) {
  struct Case {
    const char* what;
    std::uint8_t planes, bpp;
    std::vector<std::uint8_t> palette;
  };
  const Case cases[] = {{"(1,4) without a table", 1, 4, {}}, {"(1,2)", 1, 2, {0, 0, 0, 255, 255, 255}},
                        {"(3,1)", 3, 1, {}}};
  for (std::uint32_t renderer : {0u, 4u, 10u, 15u}) {
    for (const Case& k : cases) {
      test::ContextFixture f(renderer, 16, 2);
      const auto o = BitmapObject(k.planes, k.bpp, 8, 2, k.palette, std::vector<std::uint8_t>(24, 0x5A));
      f.c->source = o.data();
      const std::vector<std::uint8_t> before = f.bits;
      EXPECT_EQ(f.c->bitBlt(f.c), 0xFFFF) << k.what;
      EXPECT_EQ(f.bits, before) << k.what;
    }
  }
}

TEST(BitBlit, PaletteMappingAndPartialBandRows) {
  // Kind 2 with a palette: a (1, 4) source maps each entry once; rows above
  // the band are skipped, so a 10-row source at top - 4 fills six rows.
  std::vector<std::uint8_t> palette(1024, 0);
  for (int i = 0; i < 256; ++i) palette[4 * i] = palette[4 * i + 1] = palette[4 * i + 2] = static_cast<std::uint8_t>(i);
  test::ContextFixture f(10, 8, 6, 1, palette.data());
  f.c->bandRect[1] = 20, f.c->bandRect[3] = 26;
  f.c->partialBand = 1;
  f.c->y = 16;
  std::vector<std::uint8_t> rows(10 * 4, 0);
  for (int r = 0; r < 10; ++r) rows[r * 4] = static_cast<std::uint8_t>(r << 4 | r);
  const auto o = BitmapObject(1, 4, 2, 10, {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7,
                                            8, 8, 8, 9, 9, 9},
                              rows);
  f.c->source = o.data();
  f.c->backgroundMode = 2;
  ASSERT_EQ(f.c->bitBlt(f.c), 0);
  for (int r = 0; r < 6; ++r) EXPECT_EQ(f.Row(r)[0], r + 4) << r;
}

}  // namespace
}  // namespace bandmill
