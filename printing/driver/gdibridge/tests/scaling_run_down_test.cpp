// The 8-bit reductions keep the length a thin run ideally gets, across and
// down, for one-plane and three-plane bands.
#include <gtest/gtest.h>

#include <vector>

#include "printing/driver/gdibridge/tests/scaling_test_support.h"
#include "printing/driver/gdibridge/user_mode/scaling/band_scaling.h"

namespace gdibridge {
namespace {

using testing::ScalingContext;
using testing::TestBand;

// Draws one black or coloured run on a white band, reduces it, and checks that the run lands on
// exactly the expected output pixels. The run tests share one table of cases and one line checker,
// fed with a row, a column or a single plane. The remaining tests fix how the rectangle is
// applied, which areas are refused, and that a failed call leaves the destination as it was.
struct Runs {
  std::uint32_t white, black, rest;
};

// The three source runs add up to the source length. The expected black range counts output pixels
// from 0 and includes both ends.
struct RunCase {
  const char* what;
  Runs source;
  std::uint32_t outLength;
  std::uint32_t firstBlack, lastBlack;
};

// 200 pixels to 50 is four to one, so a run starting at 100 belongs at 100 / 4 = 25. The single
// pixel at 101 covers a quarter of output pixel 25 and must still come out as one full pixel. In
// the last case two to one turns 10..19 into 5..9.
const RunCase kRunCases[] = {
    {"100 white, 3 black, 97 white to 50", {100, 3, 97}, 50, 25, 25},
    {"101 white, 1 black, 98 white to 50", {101, 1, 98}, 50, 25, 25},
    {"10 white, 10 black, 80 white to 50", {10, 10, 80}, 50, 5, 9},
};

// The black pixels of a reduced line must be exactly firstBlack..lastBlack.
void ExpectBlackRun(const std::vector<std::uint32_t>& line, const RunCase& c, std::uint32_t white,
                    const char* direction) {
  // Anything other than the white value counts as run, so the same check serves black pixels and
  // the 0x20 of the coloured run.
  for (std::uint32_t i = 0; i < line.size(); ++i) {
    const bool black = i >= c.firstBlack && i <= c.lastBlack;
    ASSERT_EQ(line[i] != white, black) << c.what << ", " << direction << ", pixel " << i;
  }
}

TEST(RunReduction, ThinRunsKeepTheirIdealPlaceAcrossAndDown) {
  for (const RunCase& c : kRunCases) {
    const std::uint32_t length = c.source.white + c.source.black + c.source.rest;
    {
      ScalingContext context;
      // Bands start out white unless a fill is given, so just the run has to be drawn.
      TestBand source(static_cast<std::uint16_t>(length), 1, 1, 8);
      for (std::uint32_t x = c.source.white; x < c.source.white + c.source.black; ++x) source.Set(x, 0, 0);
      TestBand destination(static_cast<std::uint16_t>(c.outLength), 1, 1, 8);
      const QXRECT rect{0, 0, static_cast<std::int16_t>(c.outLength), 1};
      ASSERT_EQ(DownScaleIndexedBitmap(context.Get(), source.Object(), destination.Object(), &rect), 0) << c.what;
      std::vector<std::uint32_t> line;
      for (std::uint32_t x = 0; x < c.outLength; ++x) line.push_back(destination.Get(x, 0));
      ExpectBlackRun(line, c, 0xFF, "across");
    }
    {
      ScalingContext context;
      // One pixel wide, so the reduction has work to do in the vertical direction alone.
      TestBand source(1, static_cast<std::uint16_t>(length), 1, 8);
      for (std::uint32_t y = c.source.white; y < c.source.white + c.source.black; ++y) source.Set(0, y, 0);
      TestBand destination(1, static_cast<std::uint16_t>(c.outLength), 1, 8);
      const QXRECT rect{0, 0, 1, static_cast<std::int16_t>(c.outLength)};
      ASSERT_EQ(DownScaleIndexedBitmap(context.Get(), source.Object(), destination.Object(), &rect), 0) << c.what;
      std::vector<std::uint32_t> line;
      for (std::uint32_t y = 0; y < c.outLength; ++y) line.push_back(destination.Get(0, y));
      ExpectBlackRun(line, c, 0xFF, "down");
    }
  }
}

TEST(RunReduction, ThreePlanePixelsDifferWhenAnyPlaneDoes) {
  // A magenta run differs from white in its green plane only; it is kept
  // whole, with all three of its bytes.
  for (const RunCase& c : kRunCases) {
    const std::uint32_t length = c.source.white + c.source.black + c.source.rest;
    ScalingContext context;
    // Two equal rows go into one, so the reduction down is exercised along with the one across.
    TestBand source(static_cast<std::uint16_t>(length), 2, 3, 8);
    for (std::uint32_t y = 0; y < 2; ++y)
      for (std::uint32_t x = c.source.white; x < c.source.white + c.source.black; ++x) source.Set(x, y, 0x20, 1);
    // Four spare columns, filled black, lie left of the area. They show that the rectangle's left
    // edge is honoured and that nothing is written before it.
    TestBand destination(static_cast<std::uint16_t>(c.outLength + 4), 1, 3, 8, 0x00);
    const QXRECT rect{4, 0, static_cast<std::int16_t>(c.outLength + 4), 1};
    ASSERT_EQ(DownScaleRGBBitmap(context.Get(), source.Object(), destination.Object(), &rect), 0) << c.what;
    for (std::uint32_t x = 0; x < 4; ++x)
      for (std::uint32_t p = 0; p < 3; ++p) ASSERT_EQ(destination.Get(x, 0, p), 0u) << c.what << ", left of the area";
    std::vector<std::uint32_t> line;
    for (std::uint32_t x = 0; x < c.outLength; ++x) {
      line.push_back(destination.Get(x + 4, 0, 1));
      // The first and third planes must stay white along the whole line, inside the run too; a
      // pixel mixed from different sources or planes would show here.
      ASSERT_EQ(destination.Get(x + 4, 0, 0), 0xFFu) << c.what;
      ASSERT_EQ(destination.Get(x + 4, 0, 2), 0xFFu) << c.what;
    }
    ExpectBlackRun(line, c, 0xFF, "three planes");
  }
}

// The rectangle's top counts towards the height but does not move the output: top 4 and bottom 8
// give four rows, written to rows 0 to 3. The left edge, in contrast, does shift it.
TEST(RunReduction, WritesFromTheFirstRowWhateverTheTop) {
  ScalingContext context;
  TestBand source(8, 8, 1, 8, 0x00);
  TestBand destination(4, 8, 1, 8);
  const QXRECT rect{0, 4, 4, 8};
  ASSERT_EQ(DownScaleIndexedBitmap(context.Get(), source.Object(), destination.Object(), &rect), 0);
  // The black source marks the rows that were written; rows 4 to 7 keep the destination's white.
  for (std::uint32_t y = 0; y < 8; ++y) EXPECT_EQ(destination.Get(0, y), y < 4 ? 0u : 0xFFu) << "row " << y;
}

TEST(RunReduction, RefusesZeroExtentsAndReportsAMemoryFailure) {
  struct Case {
    const char* what;
    QXRECT rect;
    std::uint32_t limit;
    std::int32_t result;
  };
  // The third area is 20 wide against a source of 16. The last one is valid in itself and fails
  // because of its 16-byte limit; the rows with limit 0 run on the default memory collection.
  const Case cases[] = {
      {"zero width", {2, 0, 2, 4}, 0, kScaleBadExtent},
      {"zero height", {0, 0, 4, 0}, 0, kScaleBadExtent},
      {"wider than the source", {0, 0, 20, 4}, 0, kScaleBadExtent},
      {"no memory for the intermediate band", {0, 0, 8, 4}, 16, -103},
  };
  for (const Case& c : cases) {
    for (std::uint8_t planes : {1, 3}) {
      ScalingContext context(c.limit);
      // Black source over white destination, so a stray write before the error would turn a pixel
      // black.
      TestBand source(16, 8, planes, 8, 0x00);
      TestBand destination(32, 8, planes, 8);
      const std::int32_t result =
          planes == 1 ? DownScaleIndexedBitmap(context.Get(), source.Object(), destination.Object(), &c.rect)
                      : DownScaleRGBBitmap(context.Get(), source.Object(), destination.Object(), &c.rect);
      EXPECT_EQ(result, c.result) << c.what << ", planes " << int{planes};
      for (std::uint32_t y = 0; y < 8; ++y)
        for (std::uint32_t x = 0; x < 32; ++x) ASSERT_EQ(destination.Get(x, y), 0xFFu) << c.what;
    }
  }
}

}  // namespace
}  // namespace gdibridge
