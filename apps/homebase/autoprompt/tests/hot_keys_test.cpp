// Tab, Shift+Tab and the accelerator keys over the hot spots.
#include <gtest/gtest.h>

#include "apps/homebase/autoprompt/hot_keys.h"

namespace homebase::autoprompt {
namespace {

// Checks the two keyboard lookups over hot spots, both of which work on zero-based indices and
// answer kNoHotSpot when there is nothing to select. NextHighlight steps through a count and wraps
// at both ends.
TEST(HotKeysTest, TabAndShiftTabWrap) {
  EXPECT_EQ(NextHighlight(kNoHotSpot, 8, false), 0) << "Tab with no highlight: the first";
  EXPECT_EQ(NextHighlight(0, 8, true), 7) << "Shift+Tab from the first: the last";
  EXPECT_EQ(NextHighlight(kNoHotSpot, 8, true), 7);
  EXPECT_EQ(NextHighlight(7, 8, false), 0);
  EXPECT_EQ(NextHighlight(3, 8, false), 4);
  EXPECT_EQ(NextHighlight(3, 8, true), 2);
  EXPECT_EQ(NextHighlight(kNoHotSpot, 0, false), kNoHotSpot);
}

TEST(HotKeysTest, TheKeyOfTheFirstAcceleratorThatBeginsWithIt) {
  // Index 1 holds 'c' and index 3 'C': the lookup ignores case and the lower index wins, so 'C'
  // gives 1.
  std::vector<char> keys{'F', 'c', 0, 'C', '1'};
  EXPECT_EQ(HotSpotForKey('C', keys), 1);
  EXPECT_EQ(HotSpotForKey('F', keys), 0);
  EXPECT_EQ(HotSpotForKey('1', keys), 4);
  EXPECT_EQ(HotSpotForKey('X', keys), kNoHotSpot);
  EXPECT_EQ(HotSpotForKey(0, keys), kNoHotSpot) << "a hot spot without a key matches nothing";
}

}  // namespace
}  // namespace homebase::autoprompt
