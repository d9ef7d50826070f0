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

// One-bit sources through a colour table at every alignment of band and
// source, opaque and transparent, copied and under the text operation with a
// black brush: each band bit is the table colour's level against the
// threshold cell of its page pixel. Black and white tables are drawn byte by
// byte, a grey one pixel by pixel; both must agree with the cells.
TEST(BitBlit, OneBitSourcesThroughATableAtEveryAlignment) {
  struct Case {
    const char* what;
    std::uint32_t renderer;  // 0 one plane, 4 red, green and blue planes
    std::uint16_t x;
    std::uint8_t bitOffset;
    std::vector<std::uint8_t> palette;  // blue, green, red for values 0 and 1
    std::uint32_t backgroundMode;
    std::uint8_t rop;
  };
  const std::vector<std::uint8_t> whiteBlack = {255, 255, 255, 0, 0, 0}, greyWhite = {128, 128, 128, 255, 255, 255};
  const std::vector<std::uint8_t> whiteRed = {255, 255, 255, 0, 0, 255};
  const Case cases[] = {
      {"black on white at the band's start", 0, 0, 0, whiteBlack, 2, 0xCC},
      {"black on white, band three dots into a byte", 0, 3, 0, whiteBlack, 2, 0xCC},
      {"black on white, source five bits in", 0, 8, 5, whiteBlack, 2, 0xCC},
      {"both unaligned, transparent", 0, 13, 6, whiteBlack, 1, 0xCC},
      {"text operation, transparent", 0, 5, 3, whiteBlack, 1, 0xB8},
      {"device-font text operation, opaque", 0, 6, 1, whiteBlack, 2, 0xE2},
      {"an operation of the table, unaligned", 0, 11, 4, whiteBlack, 2, 0x66},
      {"text operation, band and source aligned", 0, 16, 0, whiteBlack, 2, 0xB8},
      {"grey on white: the threshold decides", 0, 3, 2, greyWhite, 2, 0xCC},
      {"red on white on three planes, unaligned", 4, 7, 1, whiteRed, 2, 0xCC},
      {"red on white on three planes, transparent", 4, 9, 7, whiteRed, 1, 0xCC},
  };
  constexpr std::uint16_t kWidth = 157, kRows = 3, kBand = 192;  // wide enough for whole words
  for (const Case& t : cases) {
    test::ContextFixture f(t.renderer, kBand, kRows);
    if (t.rop == 0xB8 || t.rop == 0xE2) f.SelectBrush(2, 0, 0x000000);
    const std::uint16_t rowBytes = static_cast<std::uint16_t>((t.bitOffset + kWidth + 31) / 32 * 4);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rowBytes) * kRows);
    std::uint32_t seed = 3;
    for (auto& b : pixels) b = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
    const auto o = BitmapObject(1, 1, kWidth, kRows, t.palette, pixels, t.bitOffset);
    f.c->source = o.data();
    f.c->x = t.x;
    f.c->background = 0xFFFFFF;
    f.c->backgroundMode = t.backgroundMode;
    f.c->rop3 = t.rop;
    const int planes = f.c->band.planes;
    for (int r = 0; r < kRows; ++r)
      for (int k = 0; k < planes; ++k) std::fill_n(f.Row(r, k), f.c->band.widthBytes, 0x5A);
    ASSERT_EQ(f.c->bitBlt(f.c), 0) << t.what;
    for (int r = 0; r < kRows; ++r)
      for (int k = 0; k < planes; ++k)
        for (int px = 0; px < kBand; ++px) {
          const int bit = (f.Row(r, k)[px / 8] >> (7 - px % 8)) & 1;
          int expected = (0x5A >> (7 - px % 8)) & 1;
          const int i = px - t.x;
          if (i >= 0 && i < kWidth) {
            const int n = t.bitOffset + i;
            const int value = (pixels[static_cast<std::size_t>(r) * rowBytes + n / 8] >> (7 - n % 8)) & 1;
            const std::uint8_t* e = t.palette.data() + 3 * value;
            const bool transparent = t.backgroundMode == 1 && e[0] == 255 && e[1] == 255 && e[2] == 255;
            const int level = planes == 1 ? (30 * e[2] + 59 * e[1] + 11 * e[0]) / 100 : e[2 - k];
            const int cell = f.c->thresholdMatrix[planes == 1 ? 1 : k][(r % f.c->matrixHeight) * f.c->matrixWidth +
                                                                      px % f.c->matrixWidth];
            const int source = level >= cell ? 1 : 0;
            // With a black (0) brush: 0xB8 the destination where the source
            // is 1, the brush where it is 0; 0xE2 the other way round; 0x66
            // source xor destination.
            if (!transparent) {
              expected = t.rop == 0xCC ? source
                         : t.rop == 0xB8 ? (source ? expected : 0)
                         : t.rop == 0xE2 ? (source ? 0 : expected)
                                         : source ^ expected;
            }
          }
          ASSERT_EQ(bit, expected) << t.what << ": row " << r << ", plane " << k << ", dot " << px;
        }
  }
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
