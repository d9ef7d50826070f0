// The rules by which the analysis trusts or rejects a skew, and the zones it
// ignores, on small drawn pages.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "devsupport/pagetrim/edge_tracker.h"
#include "devsupport/pagetrim/skew_estimate.h"

namespace pagetrim {
namespace {

constexpr int kWidth = 2592;  // 300 dpi

// Feeds a grey page whose pixel (x, y) is dark when `dark(x, y)` holds.
EdgeTracker Trace(int rows, bool photo, const std::function<bool(int, int)>& dark) {
  EdgeTracker t(EdgeTrackerSetup{300, 50, 8, photo});
  std::vector<std::uint8_t> row(kWidth);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < kWidth; ++x) row[x] = dark(x, y) ? 40 : 250;
    t.TakeRow(row.data(), 1);
  }
  return t;
}

TEST(SkewRules, BordersThatDisagreeAreRejected) {
  // Equally long borders, leaning the same way by 1 in 100 and 1 in 30.
  EdgeTracker t = Trace(3000, true, [](int x, int y) {
    if (y < 300 || y >= 2700) return false;
    const double l = 500 + (y - 300) / 100.0, r = 2000 + (y - 300) / 30.0;
    return x >= l && x <= r;
  });
  const SkewEstimate e = EstimateBoxAndSkew(t);
  EXPECT_TRUE(e.rejected);
  EXPECT_EQ(e.angleDegrees, 0);
  // The box then comes from the extents alone, with 2 pixels to spare.
  EXPECT_EQ(e.box.top, 298);
  EXPECT_NEAR(e.box.left, 498, 1);
  EXPECT_NEAR(e.box.right, 2082, 2);
  EXPECT_EQ(e.box.bottom, 2699);  // the last row whose 3-row window is dark, + 2
}

TEST(SkewRules, StraightMixedPageGetsAnInchTenthOfMargin) {
  EdgeTracker t = Trace(3000, false, [](int x, int y) { return y >= 300 && y < 2700 && x >= 400 && x < 2200; });
  const SkewEstimate e = EstimateBoxAndSkew(t);
  EXPECT_FALSE(e.rejected);
  EXPECT_GE(e.sumDy, 100);
  EXPECT_EQ(e.angleDegrees, 0);
  EXPECT_NEAR(e.box.top, 300 - 30, 1);
  EXPECT_NEAR(e.box.left, 400 - 30, 1);
  EXPECT_NEAR(e.box.bottom, 2699 + 30, 1);
  EXPECT_NEAR(e.box.right, 2199 + 30, 1);
}

// A mark on the lid, 11.25 to 13 inches down near the middle, is not content;
// the same mark further left is (in mixed crop: a photo crop ignores whatever
// starts after a gap below 5.25 inches).
TEST(SkewRules, LidMarkZoneIsIgnored) {
  for (auto [column, counts] : {std::pair<int, bool>{1270, false}, {520, true}}) {
    EdgeTracker t = Trace(4000, false, [column](int x, int y) {
      return y >= 3560 && y < 3640 && x >= column && x < column + 60;
    });
    EXPECT_EQ(t.top >= 0, counts) << column;
  }
  EdgeTracker photo = Trace(4000, true, [](int x, int y) { return y >= 3560 && y < 3640 && x >= 520 && x < 580; });
  EXPECT_EQ(photo.top, -1);
}

TEST(SkewRules, BlankPageHasNoContent) {
  EdgeTracker t = Trace(500, true, [](int, int) { return false; });
  const SkewEstimate e = EstimateBoxAndSkew(t);
  EXPECT_EQ(t.top, -1);
  // Counted as content everywhere: the whole page, which is no crop.
  EXPECT_EQ(e.box.left, 0);
  EXPECT_EQ(e.box.right, kWidth - 1);
}

}  // namespace
}  // namespace pagetrim
