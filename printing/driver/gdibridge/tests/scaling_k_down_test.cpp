// The 1-bit reduction: thin lines and gaps survive, the row combiners, and
// the destination outside the rectangle is left alone.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "printing/driver/gdibridge/tests/scaling_test_support.h"
#include "printing/driver/gdibridge/user_mode/scaling/band_scaling.h"

namespace gdibridge {
namespace {

using testing::ScalingContext;
using testing::TestBand;

QXRECT Rect(int left, int top, int width, int height) {
  return {static_cast<std::int16_t>(left), static_cast<std::int16_t>(top), static_cast<std::int16_t>(left + width),
          static_cast<std::int16_t>(top + height)};
}

TEST(KReduction, ThreeRowsAfterAWhiteRowAreWhiteWhenTheThirdAndEitherOtherIs) {
  // Column x holds the three rows' pixels as its bits 2, 1, 0 (1 white).
  ScalingContext context;
  TestBand source(8, 3, 1, 1);
  for (std::uint32_t x = 0; x < 8; ++x)
    for (std::uint32_t y = 0; y < 3; ++y) source.Set(x, y, (x >> (2 - y)) & 1);
  TestBand destination(8, 1, 1, 1, 0x00);
  const QXRECT rect = Rect(0, 0, 8, 1);
  ASSERT_EQ(DownScaleKBitmap(context.Get(), source.Object(), destination.Object(), &rect), 0);
  for (std::uint32_t x = 0; x < 8; ++x) {
    const bool third = x & 1, either = (x & 6) != 0;
    EXPECT_EQ(destination.Get(x, 0), third && either ? 1u : 0u) << "rows " << (x >> 2) << ((x >> 1) & 1) << (x & 1);
  }
}

TEST(KReduction, RowCombinersFollowTheirFormulas) {
  const std::uint8_t a[] = {0xF0, 0xFF, 0x00, 0xAA};
  const std::uint8_t b[] = {0xCC, 0x0F, 0x00, 0x55};
  const std::uint8_t prev[] = {0xFF, 0x00, 0xFF, 0x0F};
  std::uint8_t out[4];
  ASSERT_EQ(QuickVDownScaleTwoRows(a, b, out, prev, 4), 0);
  // Under white (prev 1) a pixel stays white only in both rows; under black, either.
  EXPECT_EQ(out[0], 0xC0);
  EXPECT_EQ(out[1], 0xFF);
  EXPECT_EQ(out[2], 0x00);
  EXPECT_EQ(out[3], 0xF0);
  // The outputs may be the inputs: out 1 over a, out 2 over c.
  std::uint8_t one[] = {0xF0, 0x0F};
  const std::uint8_t two[] = {0xCC, 0xCC};
  std::uint8_t three[] = {0xAA, 0xAA};
  ASSERT_EQ(VDownScaleAnotherRow(one, two, one, three, three, 1, 2), 0);
  // z = ~c = 0x55: majority(F0, CC, 55) = D4, xor = 69; majority(0F, CC, 55) = 4D, xor = 96.
  EXPECT_EQ(one[0], 0xD4);
  EXPECT_EQ(three[0], 0x69);
  EXPECT_EQ(one[1], 0x4D);
  EXPECT_EQ(three[1], 0x96);
}

// Groups of three or more pixels go through the designed state machine,
// whose output is its last step's decision: after a white output pixel a
// lone black pixel survives only last in its group. Pixels are written W, B.
TEST(KReduction, GroupsOfThreeFollowTheStateMachine) {
  struct Case {
    const char* group;
    char afterWhite, afterBlack;
  };
  const Case cases[] = {
      {"BBB", 'B', 'B'}, {"BBW", 'B', 'W'}, {"BWB", 'B', 'B'}, {"BWW", 'W', 'W'},
      {"WBB", 'B', 'B'}, {"WBW", 'W', 'W'}, {"WWB", 'B', 'W'}, {"WWW", 'W', 'W'},
  };
  for (const Case& c : cases) {
    for (int afterBlack = 0; afterBlack < 2; ++afterBlack) {
      // After black: 5 pixels into 2 take 2 (both black) and then the group.
      ScalingContext context;
      const std::string row = (afterBlack ? std::string("BB") : std::string()) + c.group;
      TestBand source(static_cast<std::uint16_t>(row.size()), 1, 1, 1);
      for (std::uint32_t x = 0; x < row.size(); ++x) source.Set(x, 0, row[x] == 'W');
      TestBand destination(8, 1, 1, 1);
      const QXRECT rect = Rect(0, 0, afterBlack ? 2 : 1, 1);
      ASSERT_EQ(DownScaleKBitmap(context.Get(), source.Object(), destination.Object(), &rect), 0);
      const char expected = afterBlack ? c.afterBlack : c.afterWhite;
      EXPECT_EQ(destination.Get(afterBlack ? 1 : 0, 0), expected == 'W' ? 1u : 0u)
          << c.group << (afterBlack ? " after black" : " after white");
    }
  }
}

// Random line art: vertical one-pixel black lines on white, at least six
// columns apart, and the same turned for horizontal lines.
std::vector<std::uint32_t> LinePositions(std::mt19937& random, std::uint32_t extent) {
  std::vector<std::uint32_t> at;
  for (std::uint32_t p = 2 + random() % 4; p + 2 < extent; p += 6 + random() % 9) at.push_back(p);
  return at;
}

struct Reduction {
  const char* what;
  std::uint16_t width, height;  // of the source; the destination is the source over the factor
  double factor;
};

const Reduction kThinFactors[] = {
    {"by 1.5", 240, 90, 1.5},
    {"by 2", 240, 90, 2.0},
    {"by 5/3", 250, 100, 5.0 / 3.0},
};

TEST(KReduction, OnePixelLinesKeepABlackPixelInEveryRowAndColumnTheyCross) {
  std::mt19937 random(7);
  for (const Reduction& r : kThinFactors) {
    const auto dw = static_cast<std::uint16_t>(r.width / r.factor), dh = static_cast<std::uint16_t>(r.height / r.factor);
    for (int turned = 0; turned < 2; ++turned) {
      ScalingContext context;
      TestBand source(r.width, r.height, 1, 1);
      const auto lines = LinePositions(random, turned ? r.height : r.width);
      for (std::uint32_t at : lines)
        for (std::uint32_t i = 0; i < (turned ? r.width : r.height); ++i)
          turned ? source.Set(i, at, 0) : source.Set(at, i, 0);
      TestBand destination(dw, dh, 1, 1);
      const QXRECT rect = Rect(0, 0, dw, dh);
      ASSERT_EQ(DownScaleKBitmap(context.Get(), source.Object(), destination.Object(), &rect), 0) << r.what;
      // Every line leaves a line: count the black ones along the other axis.
      const std::uint32_t across = turned ? dw : dh, along = turned ? dh : dw;
      for (std::uint32_t i = 0; i < across; ++i) {
        std::uint32_t black = 0;
        for (std::uint32_t j = 0; j < along; ++j) black += turned ? destination.Black1(i, j) : destination.Black1(j, i);
        ASSERT_EQ(black, lines.size()) << r.what << (turned ? ", horizontal lines, column " : ", row ") << i;
      }
    }
  }
}

TEST(KReduction, OnePixelGapsInBlackStayWhiteAtFactorTwo) {
  std::mt19937 random(11);
  for (int turned = 0; turned < 2; ++turned) {
    ScalingContext context;
    TestBand source(240, 120, 1, 1, 0x00);
    const auto gaps = LinePositions(random, turned ? 120 : 240);
    for (std::uint32_t at : gaps)
      for (std::uint32_t i = 0; i < (turned ? 240u : 120u); ++i) turned ? source.Set(i, at, 1) : source.Set(at, i, 1);
    TestBand destination(120, 60, 1, 1, 0x00);
    const QXRECT rect = Rect(0, 0, 120, 60);
    ASSERT_EQ(DownScaleKBitmap(context.Get(), source.Object(), destination.Object(), &rect), 0);
    for (std::uint32_t at : gaps)
      for (std::uint32_t i = 0; i < (turned ? 120u : 60u); ++i)
        ASSERT_EQ(turned ? destination.Get(i, at / 2) : destination.Get(at / 2, i), 1u)
            << (turned ? "row gap " : "column gap ") << at << " at " << i;
  }
}

TEST(KReduction, WritesTheLastPixelsAndKeepsTheDestinationOutsideTheRectangle) {
  struct Case {
    const char* what;
    int left, top, width, height;
  };
  const Case cases[] = {
      {"ends inside a byte", 3, 1, 10, 2},
      {"starts and ends in one byte", 2, 0, 4, 3},
      {"whole bytes", 8, 0, 16, 1},
      {"to the last column", 21, 2, 11, 2},
  };
  for (const Case& c : cases) {
    ScalingContext context;
    TestBand source(static_cast<std::uint16_t>(c.width * 2), static_cast<std::uint16_t>(c.height * 2), 1, 1, 0x00);
    TestBand destination(32, 4, 1, 1, 0xA5);
    const TestBand before(32, 4, 1, 1, 0xA5);
    const QXRECT rect = Rect(c.left, c.top, c.width, c.height);
    ASSERT_EQ(DownScaleKBitmap(context.Get(), source.Object(), destination.Object(), &rect), 0) << c.what;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 32; ++x) {
        const bool inside = x >= c.left && x < c.left + c.width && y >= c.top && y < c.top + c.height;
        ASSERT_EQ(destination.Get(x, y), inside ? 0u : before.Get(x, y)) << c.what << " at " << x << "," << y;
      }
  }
}

TEST(KReduction, RefusesBadAreasAndPassesOnAMemoryFailure) {
  TestBand source(64, 16, 1, 1, 0x00);
  TestBand destination(32, 8, 1, 1, 0xFF);
  TestBand colour(32, 8, 3, 8);
  struct Case {
    const char* what;
    QXRECT rect;
    BITMAP_OBJ* destination;
    std::uint32_t limit;
    std::int32_t result;
  };
  const Case cases[] = {
      {"zero width", Rect(0, 0, 0, 8), destination.Object(), 0, kScaleBadExtent},
      {"zero height", Rect(0, 0, 8, 0), destination.Object(), 0, kScaleBadExtent},
      {"inverted", {8, 0, 4, 8}, destination.Object(), 0, kScaleBadExtent},
      {"past the right edge", Rect(30, 0, 8, 8), destination.Object(), 0, kScaleBadExtent},
      {"larger than the source", Rect(0, 0, 32, 8), nullptr, 0, kScaleBadExtent},
      {"a colour destination", Rect(0, 0, 8, 8), colour.Object(), 0, kScaleBadExtent},
      {"no memory for the row buffers", Rect(0, 0, 8, 8), destination.Object(), 4, -103},
  };
  for (const Case& c : cases) {
    ScalingContext context(c.limit);
    TestBand big(128, 32, 1, 1, 0xFF);
    BITMAP_OBJ* target = c.destination != nullptr ? c.destination : big.Object();
    const QXRECT rect = c.destination != nullptr ? c.rect : Rect(0, 0, 100, 8);
    EXPECT_EQ(DownScaleKBitmap(context.Get(), source.Object(), target, &rect), c.result) << c.what;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 32; ++x) ASSERT_EQ(destination.Get(x, y), 1u) << c.what;
    EXPECT_EQ(context.Memory()->GetAmountAllocated(), 0u) << c.what;
  }
}

}  // namespace
}  // namespace gdibridge
