// The pixel, line and span entries under the pattern/destination family.
#include <gtest/gtest.h>

#include "printing/plugins/deepraster/simple_entries.h"
#include "printing/plugins/deepraster/tests/blit_fixture.h"

namespace deepraster::test {
namespace {

TEST(SimpleEntries, PixelOperations) {
  struct Case {
    std::uint32_t rop;
    int result;
    std::uint16_t answer;
  };
  for (const Case& c : {Case{0x5A, 150, 0}, Case{0xA5, 105, 0}, Case{0x66, 200, 1}, Case{0x105, 55, 0},
                        Case{0x0A, 200 < 205 ? 200 : 205, 0}, Case{0xFA, 200, 0}, Case{0xA0, 50, 0}}) {
    SCOPED_TRACE(testing::Message() << std::hex << c.rop);
    GuardedBitmap band(2, 2, 3, 8, 2);
    band.At(1, 1, 0) = 200;
    EXPECT_EQ(DrawBandPixel(&band.descriptor, 1, 1, 50, c.rop), c.answer);
    EXPECT_EQ(band.At(1, 1, 0), c.result);
    EXPECT_EQ(band.At(0, 1, 0), 0);
  }
  GuardedBitmap band(2, 2, 3, 8, 2);
  EXPECT_EQ(DrawBandPixel(&band.descriptor, 2, 0, 50, 0xFF), 0);
  EXPECT_EQ(DrawBandPixel(&band.descriptor, -1, 0, 50, 0xFF), 0);
  for (std::size_t i = 0; i < band.bytes.size(); ++i) EXPECT_EQ(band.bits()[i], 0);
}

bandmill::RunSliceLine Line(std::int16_t x, std::int16_t y, std::int16_t stepX, std::int16_t stepY,
                            std::int16_t first) {
  bandmill::RunSliceLine l{};
  l.startX = x, l.startY = y, l.endX = static_cast<std::int16_t>(x + first * stepX);
  l.endY = static_cast<std::int16_t>(y + first * stepY);
  l.runStepX = stepX, l.runStepY = stepY, l.firstRun = first;
  return l;
}

TEST(SimpleEntries, LineRunsPileAtTheBandEdge) {
  GuardedBitmap band(6, 3, 3, 8, 6);
  ASSERT_EQ(DrawBandLine(&band.descriptor, Line(1, 0, 1, 0, 3), 0xF0, 0xFF), 0);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(band.At(x, 0, 0), x >= 1 && x <= 3 ? 255 : 0) << x;
  // A run of 5 rows down from row 1 of a 3-row band piles on row 2; columns
  // past the right edge on the last column.
  ASSERT_EQ(DrawBandLine(&band.descriptor, Line(4, 1, 1, 1, 5), 0x5A, 0x000010), 0);
  EXPECT_EQ(band.At(4, 1, 0), 0x10);
  EXPECT_EQ(band.At(5, 2, 0), 0x00) << "piled four times on the corner, where the difference toggles back to 0";
}

// Middle runs are long while the error term is at least 0.
TEST(SimpleEntries, MiddleRunsLongAtAnErrorOfZero) {
  GuardedBitmap band(4, 12, 3, 8, 4);
  bandmill::RunSliceLine l{};
  // (0, 0) to (3, 11): a first run of 2, two middle runs of 3 or 4, a last
  // run of 2; the second middle run comes at an error of exactly 0.
  l.startX = 0, l.startY = 0, l.endX = 3, l.endY = 11;
  l.runStepX = 0, l.runStepY = 1, l.correctionX = 1, l.correctionY = 0;
  l.initialError = -2, l.adjustDown = -6, l.adjustUp = 2;
  l.firstRun = 2, l.lastRun = 2, l.middleRuns = 2, l.wholeRun = 3;
  ASSERT_EQ(DrawBandLine(&band.descriptor, l, 0xF0, 0xFF), 0);
  const int columnOfRow[12] = {0, 0, 1, 1, 1, 2, 2, 2, 2, 3, 3, 0};
  for (int y = 0; y < 11; ++y) EXPECT_EQ(band.At(columnOfRow[y], y, 0), 255) << y;
  int drawn = 0;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 4; ++x) drawn += band.At(x, y, 0) == 255;
  }
  EXPECT_EQ(drawn, 11);
}

TEST(SimpleEntries, SpansTakeThePatternPhase) {
  GuardedBitmap band(5, 2, 3, 8, 5);
  PatternBrush pattern(2, 2);
  const std::uint8_t rows[2][2] = {{1, 2}, {3, 4}};
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 2; ++c) pattern.brush.pattern[r * 6 + c] = rows[r][c];
  }
  const std::uint16_t spans[] = {0, 0, 5, 1, 1, 4, 1, 2, 2};
  ASSERT_EQ(FillBandSpans(&band.descriptor, 3, spans, &pattern.brush, 0xF0), 0);
  const int expected[2][5] = {{1, 2, 1, 2, 1}, {0, 4, 3, 4, 0}};
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 5; ++c) EXPECT_EQ(band.At(c, r, 0), expected[r][c]) << r << "," << c;
  }
  // The origin moves the phase as the blit moves it.
  pattern.brush.originX = 1, pattern.brush.originY = 1;
  const std::uint16_t one[] = {0, 0, 2};
  ASSERT_EQ(FillBandSpans(&band.descriptor, 1, one, &pattern.brush, 0xF0), 0);
  EXPECT_EQ(band.At(0, 0, 0), 4);
  EXPECT_EQ(band.At(1, 0, 0), 3);
}

}  // namespace
}  // namespace deepraster::test
