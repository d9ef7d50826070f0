// The enlargements: the remainder's extra copies fall where the accumulator
// puts them, the last pixels of a 1-bit row are enlarged too, and the poster
// magnifier's phases.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "printing/driver/gdibridge/tests/scaling_test_support.h"
#include "printing/driver/gdibridge/user_mode/scaling/band_scaling.h"

namespace gdibridge {
namespace {

using testing::ScalingContext;
using testing::TestBand;

// The source index of each destination pixel when `count` source units are
// spread over `total` destination units: unit i gets total / count copies, one
// more each time the running remainder reaches count.
std::vector<std::uint32_t> SourceOf(std::uint32_t count, std::uint32_t total) {
  // The lengths add up to total: the remainder is added count times and count is taken off once
  // per extra copy, so the error ends at zero. For 13 to 29 the base is 2 and the remainder 3; the
  // error runs 3, 6, 9, 12, 15, so unit 4 is the first to get a third copy and carries 2 on. A
  // count of zero would divide by zero.
  std::vector<std::uint32_t> at;
  std::uint32_t error = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    error += total % count;
    std::uint32_t copies = total / count;
    // Reaching count exactly must already earn the copy. For 1000 to 2100 the error is exactly
    // 1000 at unit 9; a strict comparison would delay the extra to unit 10.
    if (error >= count) {
      error -= count;
      ++copies;
    }
    at.insert(at.end(), copies, i);
  }
  return at;
}

// Draws one random number per pixel in plane, row, column order, so a fixed seed gives the same
// band on each run.
void Randomise(TestBand& band, std::mt19937& random) {
  for (std::uint32_t p = 0; p < band.Header().bmPlanes; ++p)
    for (std::uint32_t y = 0; y < band.Height(); ++y)
      for (std::uint32_t x = 0; x < band.Width(); ++x)
        band.Set(x, y, band.Header().bmBitsPixel == 1 ? random() & 1 : random() & 0xFF, p);
}

// Source width and height, then destination width and height; what labels a failure.
struct Enlargement {
  const char* what;
  std::uint16_t sw, sh, dw, dh;
};

// The quotient and the remainder are what matter in each row. 21 to 139 is 6 copies with remainder
// 13, so 13 of the 21 pixels are repeated seven times, although a quotient of 7 is refused for
// 1-bit bands below.
const Enlargement kEnlargements[] = {
    {"1000 to 2000, no extras", 1000, 2, 2000, 4},
    {"1000 to 2100, every tenth pixel thrice", 1000, 3, 2100, 7},
    {"odd widths", 13, 5, 29, 12},
    {"width not a multiple of 8, factor 6 and extras", 21, 4, 139, 9},
    {"unchanged", 37, 3, 37, 3},
};

// Layout 0 is one 1-bit plane, 1 is one 8-bit plane and 2 is three 8-bit planes. All three are
// held to the same column and row maps, so a change to how one routine distributes extras fails
// here.
TEST(Enlargement, EveryLayoutPutsTheExtraCopiesWhereTheAccumulatorDoes) {
  std::mt19937 random(3);
  for (const Enlargement& e : kEnlargements) {
    const auto columns = SourceOf(e.sw, e.dw), rows = SourceOf(e.sh, e.dh);
    // The pixel loops index these maps by destination coordinates, so their lengths must match
    // before anything is read through them.
    ASSERT_EQ(columns.size(), e.dw);
    ASSERT_EQ(rows.size(), e.dh);
    for (int layout = 0; layout < 3; ++layout) {
      const std::uint8_t planes = layout == 2 ? 3 : 1, bpp = layout == 0 ? 1 : 8;
      ScalingContext context;
      TestBand source(e.sw, e.sh, planes, bpp);
      Randomise(source, random);
      // The fill is neither all ones nor all zeros, so pixels the routine leaves unwritten are
      // likely to differ from the random source.
      TestBand destination(e.dw, e.dh, planes, bpp, 0x5A);
      const std::int32_t result =
          layout == 0   ? VGUpscaleKBitmap(context.Get(), source.Object(), destination.Object())
          : layout == 1 ? VGUpscaleIndexedBitmap(context.Get(), source.Object(), destination.Object())
                        : VGUpscaleRGBBitmap(context.Get(), source.Object(), destination.Object());
      ASSERT_EQ(result, 0) << e.what << ", layout " << layout;
      for (std::uint32_t p = 0; p < planes; ++p)
        for (std::uint32_t y = 0; y < e.dh; ++y)
          for (std::uint32_t x = 0; x < e.dw; ++x)
            ASSERT_EQ(destination.Get(x, y, p), source.Get(columns[x], rows[y], p))
                << e.what << ", layout " << layout << " at " << x << "," << y;
      // Working memory taken from the context's collection has to be given back by the time the
      // call returns.
      EXPECT_EQ(context.Memory()->GetAmountAllocated(), 0u);
    }
  }
}

// Checks the reference map itself, without calling a scaling routine: 1000 pixels twice plus 100
// extras make 2100.
TEST(Enlargement, ThirdCopiesOfTwentyOnePercentFallOnEveryTenthPixel) {
  const auto columns = SourceOf(1000, 2100);
  // Pixels 9, 19, 29, ... are the ones that earn a third copy.
  std::uint32_t at = 0;
  for (std::uint32_t i = 0; i < 1000; ++i) {
    std::uint32_t copies = 0;
    while (at < columns.size() && columns[at] == i) ++copies, ++at;
    ASSERT_EQ(copies, i % 10 == 9 ? 3u : 2u) << "pixel " << i;
  }
}

TEST(Enlargement, RefusesWhatItCannotDo) {
  // k is the result expected from the 1-bit routine and eight the one from the 8-bit routine. They
  // differ for 70 / 10 = 7, which only the 1-bit routine refuses.
  struct Case {
    const char* what;
    std::uint16_t sw, sh, dw, dh;
    std::int32_t k, eight;
  };
  const Case cases[] = {
      {"factor 7 across", 10, 2, 70, 2, kScaleFactorTooLarge, 0},
      {"narrower destination", 10, 2, 9, 4, kScaleBadExtent, kScaleBadExtent},
      {"shorter destination", 10, 4, 20, 3, kScaleBadExtent, kScaleBadExtent},
  };
  for (const Case& c : cases) {
    ScalingContext context;
    TestBand source(c.sw, c.sh, 1, 1, 0x00);
    TestBand destination(c.dw, c.dh, 1, 1);
    EXPECT_EQ(VGUpscaleKBitmap(context.Get(), source.Object(), destination.Object()), c.k) << c.what;
    // The source is black and the destination starts white, so a single pixel written before the
    // refusal would show.
    for (std::uint32_t y = 0; y < c.dh; ++y)
      for (std::uint32_t x = 0; x < c.dw; ++x) ASSERT_EQ(destination.Get(x, y), 1u) << c.what;
    TestBand source8(c.sw, c.sh, 1, 8, 0x00);
    TestBand destination8(c.dw, c.dh, 1, 8);
    EXPECT_EQ(VGUpscaleIndexedBitmap(context.Get(), source8.Object(), destination8.Object()), c.eight) << c.what;
    EXPECT_EQ(context.Memory()->GetAmountAllocated(), 0u);
  }
  ScalingContext context;
  // The extents are a plain doubling, which leaves the plane counts, three against one, as the
  // reason for refusal.
  TestBand source(8, 8, 3, 8);
  TestBand destination(16, 16, 1, 8);
  EXPECT_EQ(VGUpscaleRGBBitmap(context.Get(), source.Object(), destination.Object()), kScaleBadExtent)
      << "layouts differ";
}

TEST(PosterMagnifier, PhasesGiveTheFirstColumnAndRowFewerCopies) {
  // 1 bit, 8 bits, three 8-bit planes and three 1-bit planes.
  for (int layout = 0; layout < 4; ++layout) {
    const std::uint8_t planes = layout >= 2 ? 3 : 1, bpp = layout == 0 || layout == 3 ? 1 : 8;
    std::mt19937 random(5);
    TestBand source(40, 12, planes, bpp);
    Randomise(source, random);
    TestBand destination(24, 20, planes, bpp, 0x00);
    // An untouched twin of the destination supplies the expected value for rows outside the
    // written range.
    const TestBand before(24, 20, planes, bpp, 0x00);
    // P = 3 from column 10 with phase 2, row 4 with phase 1, rows 2 to 11.
    ASSERT_EQ(UpscaleBitmap(source.Object(), destination.Object(), 3, 10, 2, 4, 1, 2, 10), 0);
    for (std::uint32_t p = 0; p < planes; ++p)
      for (std::uint32_t y = 0; y < 20; ++y)
        for (std::uint32_t x = 0; x < 24; ++x) {
          // Ten rows starting at row 2 end before row 12, even though the source could fill more.
          const bool written = y >= 2 && y < 12;
          // Column 10 once, then 11, 12, ... three times each; row 4 twice, then three times each.
          const std::uint32_t sx = x == 0 ? 10 : 11 + (x - 1) / 3;
          // Rows 2 and 3 show source row 4, that is 3 - 1 = 2 copies; rows 4 to 6 show row 5, and
          // row 11 gives 5 + 7 / 3 = 7.
          const std::uint32_t sy = y < 4 ? 4 : 5 + (y - 4) / 3;
          ASSERT_EQ(destination.Get(x, y, p), written ? source.Get(sx, sy, p) : before.Get(x, y, p))
              << "layout " << layout << " at " << x << "," << y;
        }
  }
}

// The requested 100 rows exceed both the destination's 20 and the 8 that the source can supply, so
// the call has to clip the count and still answer 0.
TEST(PosterMagnifier, StopsAtTheEndOfTheSourceAndOfTheDestination) {
  TestBand source(5, 3, 1, 8, 0x11);
  TestBand destination(20, 20, 1, 8, 0xEE);
  // From column 3 and row 1: columns 3 and 4 (4 copies each), rows 1 and 2 (4 each).
  ASSERT_EQ(UpscaleBitmap(source.Object(), destination.Object(), 4, 3, 0, 1, 0, 0, 100), 0);
  for (std::uint32_t y = 0; y < 20; ++y)
    for (std::uint32_t x = 0; x < 20; ++x)
      ASSERT_EQ(destination.Get(x, y), x < 8 && y < 8 ? 0x11u : 0xEEu) << x << "," << y;
}

// A phase is the number of copies dropped from the first column or row, so it has to stay below
// the factor: with factor 2, phase 2 would leave no copy at all.
TEST(PosterMagnifier, RefusesAZeroFactorAndPhasesNotBelowIt) {
  TestBand source(8, 8, 1, 1, 0x00);
  TestBand destination(8, 8, 1, 1);
  EXPECT_EQ(UpscaleBitmap(source.Object(), destination.Object(), 0, 0, 0, 0, 0, 0, 8), kScaleBadExtent);
  EXPECT_EQ(UpscaleBitmap(source.Object(), destination.Object(), 2, 0, 2, 0, 0, 0, 8), kScaleBadExtent);
  EXPECT_EQ(UpscaleBitmap(source.Object(), destination.Object(), 2, 0, 0, 0, 3, 0, 8), kScaleBadExtent);
  // Another layout is left untouched, as designed.
  TestBand colour(8, 8, 3, 8, 0x00);
  // A result of 0 therefore does not prove that pixels were written; mismatched layouts give it
  // too.
  EXPECT_EQ(UpscaleBitmap(source.Object(), colour.Object(), 2, 0, 0, 0, 0, 0, 8), 0);
  for (std::uint32_t y = 0; y < 8; ++y) EXPECT_EQ(colour.Get(0, y), 0u);
  // The black source would have turned these pixels to 0 had one of the refused calls drawn into
  // the first column.
  for (std::uint32_t y = 0; y < 8; ++y) EXPECT_EQ(destination.Get(0, y), 1u);
}

}  // namespace
}  // namespace gdibridge
