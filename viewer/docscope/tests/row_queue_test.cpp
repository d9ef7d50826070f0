// PlanRowQueue's plan, and the queue RotateBuffer holds against an exhaustive
// count of the rows an in-place rotation needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "viewer/docscope/row_queue.h"
#include "viewer/docscope/rotate_buffer.h"
#include "viewer/docscope/rotate_context.h"

namespace docscope {
namespace {

TEST(PlanRowQueue, NoQueueWithoutATurn) {
  EXPECT_EQ(PlanRowQueue(100, 50, 24, 0, 0, 0, 0, 49, 99), 0);
  EXPECT_EQ(PlanRowQueue(100, 50, 24, 360, 1, 0, 0, 49, 99), 0);
}

TEST(PlanRowQueue, EveryRowFromNinetyToTwoSeventyDegrees) {
  for (float angle : {90.0f, 91.0f, 135.0f, 180.0f, 225.0f, 269.5f, 270.0f}) {
    SCOPED_TRACE(angle);
    EXPECT_EQ(PlanRowQueue(100, 50, 8, angle, 0, 3, 0, 80, 99), 78);
    EXPECT_EQ(PlanRowQueue(100, 50, 24, angle, 1, 10, 5, 10, 20), 1);
  }
}

// The smallest N for which, writing rows 0 .. k - N before producing row k,
// no write reaches a source byte that row k or a later one reads; computed by
// trying every N against the rows each output row reads.
int ExhaustiveQueueRows(const rotate_detail::RotateContext& ctx, const rotate_detail::Window& win, int F, int G);

TEST(RowQueue, HoldsAtLeastTheRowsAnExhaustiveCountNeeds) {
  struct Case {
    SHORT width, height, bpp;
    float angle;
    SHORT smooth, bottomUp;
    int top, left, bottom, right;  // memory rows of the output; -1: whole
  };
  const Case cases[] = {
      {31, 19, 1, 10, 0, 0, -1, 0, 0, 0}, {31, 19, 3, 45, 1, 0, -1, 0, 0, 0}, {19, 31, 1, 80, 0, 1, -1, 0, 0, 0},
      {31, 19, 3, 300, 1, 0, -1, 0, 0, 0}, {31, 19, 1, 350, 0, 1, 5, 3, 20, 25}, {19, 31, 3, 30, 1, 0, 8, 10, 30, 30},
      {100, 60, 3, 2, 1, 1, -1, 0, 0, 0}, {100, 60, 1, 358, 0, 0, -1, 0, 0, 0}, {60, 100, 3, 60, 0, 1, 40, 0, 40, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.angle << " degrees, clip " << c.top);
    rotate_detail::RotateContext ctx;
    ASSERT_TRUE(rotate_detail::RotateSetUp(ctx, c.width, c.height, c.bpp, c.angle, c.smooth, c.bottomUp != 0));
    rotate_detail::Window win{0, 0, ctx.outputHeight - 1, ctx.outputWidth - 1};
    if (c.top >= 0) win = {c.top, c.left, std::min(c.bottom, win.bottom), std::min(c.right, win.right)};
    const int F = rotate_detail::RowLength(c.width, c.bpp, c.bottomUp != 0);
    const int G = rotate_detail::RowLength(win.columns(), c.bpp, c.bottomUp != 0);
    const int planned = PlanRowQueue(c.width, c.height, SHORT(c.bpp * 8), ctx.angle, c.bottomUp, SHORT(win.top),
                                     SHORT(win.left), SHORT(win.bottom), SHORT(win.right));
    const int held = rotate_detail::RaiseQueueRows(ctx, win, F, G, planned);
    const int needed = ExhaustiveQueueRows(ctx, win, F, G);
    EXPECT_GE(held, needed);
    EXPECT_GE(held, std::min(planned, win.rows())) << "the plan is kept where it suffices";
    EXPECT_LE(held, win.rows());
  }
}

}  // namespace
}  // namespace docscope

namespace docscope {
namespace {

// Rows read, by mapping every column's centre back in double precision.
int ExhaustiveQueueRows(const rotate_detail::RotateContext& ctx, const rotate_detail::Window& win, int F, int G) {
  const int w = ctx.sourceWidth, h = ctx.sourceHeight, rows = win.rows();
  std::vector<long long> firstByte(rows, 1LL << 60);
  for (int k = 0; k < rows; ++k) {
    const double Y = win.top + k + 0.5 - ctx.originY;
    for (int x = win.left; x <= win.right; ++x) {
      const double X = x + 0.5 - ctx.originX;
      const double sx = X * ctx.cosine - Y * ctx.sine, sy = X * ctx.sine + Y * ctx.cosine;
      int lowest = -1;
      if (ctx.smoothing) {
        const int ix = int(std::floor(sx - 0.5)), iy = int(std::floor(sy - 0.5));
        if (ix >= -1 && ix <= w - 1 && iy >= -1 && iy <= h - 1) lowest = std::max(iy, 0);
      } else {
        const int ix = int(std::floor(sx)), iy = int(std::floor(sy));
        if (ix >= 0 && ix < w && iy >= 0 && iy < h) lowest = iy;
      }
      if (lowest >= 0) firstByte[k] = std::min(firstByte[k], (long long)lowest * F);
    }
  }
  for (int n = 0; n <= rows; ++n) {
    bool safe = true;
    for (int k = 0; k < rows && safe; ++k) {
      const long long written = n == 0 ? k : std::max(0, k - n + 1);
      for (int later = k; later < rows && safe; ++later) safe = written * G <= firstByte[later];
    }
    if (safe) return n;
  }
  return rows;
}

}  // namespace
}  // namespace docscope
