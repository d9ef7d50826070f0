// Output sizes, angle set-up, corners and row padding of the rotation engine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "viewer/docscope/rotate_buffer.h"
#include "viewer/docscope/tests/rotate_test_support.h"

namespace docscope {
namespace {

using test::Picture;

// Tests the rotation engine's sizes, direction, background, row padding and too-small-buffer
// answer. TurnNew runs a whole mode 0 turn and returns a Turned, with the output converted to a
// top-down picture whatever the layout was. Tests that look at raw rows or at another mode call
// RotateBuffer themselves.
struct Turned {
  Picture picture;
  // No real size is -1, so a call that fails to set the sizes cannot match an expected one.
  SHORT width = -1, height = -1;
};

// Mode 0 into a new buffer, whole output, white background.
Turned TurnNew(const Picture& in, float angle, SHORT smoothing, bool bottomUp = false) {
  std::vector<BYTE> src = test::ToLayout(in, bottomUp);
  Turned t;
  void* out = RotateBuffer(src.data(), nullptr, SHORT(in.width), SHORT(in.height), SHORT(in.channels), angle,
                           smoothing, 0, bottomUp, -1, 0, 0, 0, 255, 255, 255, &t.width, &t.height);
  // On null the picture stays empty, and the caller's size or pixel checks fail instead of reading
  // it.
  if (out != nullptr) {
    t.picture = test::FromLayout(static_cast<BYTE*>(out), t.width, t.height, in.channels, bottomUp);
    std::free(out);
  }
  return t;
}

TEST(RotateSizes, OutputSizesAndSetUp) {
  struct Case {
    const char* what;
    float angle;
    SHORT smoothing;
    int width, height;
  };
  // At 30 degrees the exact size is 100 cos 30 + 50 sin 30 = 111.6 by 100 sin 30 + 50 cos 30 =
  // 93.3. The height tells the roundings apart: 94 rounded up, 93 to nearest.
  const Case cases[] = {
      {"30 degrees with smoothing rounds up", 30, 1, 112, 94},
      {"30 degrees nearest rounds to nearest", 30, 0, 112, 93},
      {"90 degrees swaps the sides", 90, 1, 50, 100},
      {"-90 degrees swaps the sides", -90, 1, 50, 100},
      {"180 degrees keeps them", 180, 1, 100, 50},
      {"360 degrees is no turn", 360, 1, 100, 50},
      {"-360 degrees is no turn", -360, 1, 100, 50},
      {"450 degrees is 90", 450, 1, 50, 100},
      {"-150 degrees with smoothing", -150, 1, 112, 94},
  };
  const Picture in = test::TestPicture(100, 50, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Turned t = TurnNew(in, c.angle, c.smoothing);
    EXPECT_EQ(t.width, c.width);
    EXPECT_EQ(t.height, c.height);
    for (SHORT bottomUp : {SHORT(0), SHORT(1)}) {
      // The size function must agree with what the turn above really produced, in either layout.
      const RotatedSize size = RotateOutputSize(100, 50, 3, c.angle, c.smoothing, bottomUp);
      EXPECT_TRUE(size.ok);
      EXPECT_EQ(size.width, c.width);
      EXPECT_EQ(size.height, c.height);
      const int line = c.width * 3;
      // A width of 50 gives 150 bytes, padded to 152 when bottom-up; 112 gives 336 and needs no
      // padding.
      EXPECT_EQ(size.rowBytes, bottomUp ? (line + 3) / 4 * 4 : line);
      EXPECT_EQ(size.bytes, std::size_t(size.rowBytes) * c.height);
    }
  }
}

TEST(RotateSizes, FullAndQuarterTurnsCopyPixelsEvenWhenSmoothingIsAsked) {
  const Picture in = test::TestPicture(100, 50, 3);
  for (float angle : {0.0f, 360.0f, -360.0f, 720.0f}) {
    SCOPED_TRACE(angle);
    EXPECT_EQ(TurnNew(in, angle, 1).picture.pixels, in.pixels);
  }
  // Smoothing on, a turn past 360 and smoothing off must all give the same pixels.
  const Turned ninety = TurnNew(in, 90, 1), fourFifty = TurnNew(in, 450, 1), plain = TurnNew(in, 90, 0);
  EXPECT_EQ(ninety.picture.pixels, plain.picture.pixels);
  EXPECT_EQ(fourFifty.picture.pixels, plain.picture.pixels);
  // Counter-clockwise as displayed: the source's top-right pixel comes to the top-left.
  EXPECT_EQ(0, std::memcmp(ninety.picture.at(0, 0), in.at(99, 0), 3));
  // The bottom-left pixel goes to the bottom-right, which together with the check above rules out
  // a mirrored result.
  EXPECT_EQ(0, std::memcmp(ninety.picture.at(49, 99), in.at(0, 49), 3));
}

TEST(RotateSizes, ATurnOfThirtyDegreesGoesCounterClockwiseInBothLayouts) {
  // A black picture: its top-left corner ends on the left edge of the output.
  Picture in{40, 20, 1, std::vector<BYTE>(800, 0)};
  for (bool bottomUp : {false, true}) {
    SCOPED_TRACE(bottomUp ? "bottom-up" : "top-down");
    // The size is 40 cos 30 + 20 sin 30 = 44.6 by 40 sin 30 + 20 cos 30 = 37.3, to nearest 45x37.
    // A clockwise turn would touch the top edge near x = 10, not 34.
    const Turned t = TurnNew(in, 30, 0, bottomUp);
    ASSERT_EQ(t.width, 45);
    ASSERT_EQ(t.height, 37);
    // Top-left corner lands at (0, w sin) = (0, 20): the left column is dark there.
    EXPECT_EQ(t.picture.at(0, 20)[0], 0);
    EXPECT_EQ(t.picture.at(0, 2)[0], 255);
    EXPECT_EQ(t.picture.at(0, 34)[0], 255);
    // The top-right corner lands on the top edge, near (w cos, 0) = (34.6, 0).
    EXPECT_EQ(t.picture.at(34, 0)[0], 0);
    EXPECT_EQ(t.picture.at(2, 0)[0], 255);
  }
}

TEST(RotateSizes, CornersHoldTheBackgroundBytesAndRowsArePaddedWithZeros) {
  struct Case {
    const char* what;
    bool bottomUp;
    SHORT smoothing;
    BYTE expected[3];
  };
  const Case cases[] = {
      {"top-down keeps c1 c2 c3", false, 0, {255, 0, 0}},
      {"bottom-up stores c3 c2 c1", true, 0, {0, 0, 255}},
      {"bottom-up bilinear", true, 1, {0, 0, 255}},
  };
  const Picture in = test::TestPicture(37, 23, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<BYTE> src = test::ToLayout(in, c.bottomUp);
    SHORT w = 0, h = 0;
    // The background's three bytes differ, so a reversed channel order is visible.
    auto* out = static_cast<BYTE*>(RotateBuffer(src.data(), nullptr, 37, 23, 3, 20, c.smoothing, 0, c.bottomUp,
                                                -1, 0, 0, 0, 255, 0, 0, &w, &h));
    ASSERT_NE(out, nullptr);
    const std::size_t line = std::size_t(w) * 3, stride = c.bottomUp ? (line + 3) / 4 * 4 : line;
    // At 20 degrees the output's four corners lie outside the turned picture and hold pure
    // background, with smoothing too.
    for (int row : {0, h - 1})
      for (int col : {0, w - 1}) EXPECT_EQ(0, std::memcmp(out + row * stride + col * 3, c.expected, 3));
    if (c.bottomUp) {
      // The output is 43 wide: 129 bytes in a stride of 132. Without padding the loop below would
      // check nothing.
      ASSERT_NE(stride, line) << "pick a width whose rows need padding";
      for (int row = 0; row < h; ++row)
        for (std::size_t b = line; b < stride; ++b) EXPECT_EQ(out[row * stride + b], 0) << "row " << row;
    }
    std::free(out);
  }
}

TEST(RotateSizes, ModeFourWithTooSmallABufferLeavesItAndReportsTheSourceSize) {
  const Picture in = test::TestPicture(100, 50, 1);
  std::vector<BYTE> src = test::ToLayout(in, false);
  const std::vector<BYTE> before = src;
  SHORT w = 0, h = 0;
  // The turn would need 112x94, 10528 bytes, and the source has 5000. The result is not null here,
  // so the unchanged size is what tells the caller that nothing was turned.
  void* out = RotateBuffer(src.data(), nullptr, 100, 50, 1, 30, 1, 4, 0, -1, 0, 0, 0, 255, 255, 255, &w, &h);
  EXPECT_EQ(out, src.data());
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 50);
  EXPECT_EQ(src, before);
}

}  // namespace
}  // namespace docscope
