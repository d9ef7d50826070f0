// The plain page renderer through the job's virtual printer: bands replayed
// by a stand-in band renderer, the virtual printer's encapsulator recording
// what reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "printing/driver/gdibridge/tests/page_output_fixture.h"

namespace gdibridge_test {
namespace {

using namespace gdibridge;

using SimplePageTest = PageOutputTest;

TEST_F(SimplePageTest, AOneBandPageGoesOutAsABitmapOfTheLastBandHeight) {
  const Plane black{300, 64, 100, 1, 104, 100};
  ASSERT_EQ(PrintPage(&black, nullptr), 0);
  EXPECT_EQ(g_replay.renders, std::vector<std::string>({"1:1:100"}));
  EXPECT_EQ(InkedRows().size(), 100u);
  EXPECT_TRUE(Calls("Blank").empty());
  EXPECT_EQ(Calls("EndPage").size(), 1u);
}

TEST_F(SimplePageTest, EmptyMiddleBandsGoOutAsDistances) {
  const Plane black{300, 64, 96, 6, 16, 16};
  g_replay.inked[1] = {1, 5};
  ASSERT_EQ(PrintPage(&black, nullptr), 0);
  // Bands 2 to 4 are blank: 16 rows at 300 dpi are 128 units of 1/2400 inch.
  EXPECT_EQ(Calls("Blank"), std::vector<std::string>({"Blank128", "Blank128", "Blank128"}));
  const std::vector<bool> inked = InkedRows();
  ASSERT_EQ(inked.size(), 48u) << "bands 1, 5 and the last";
  for (std::size_t r = 0; r < inked.size(); ++r) EXPECT_EQ(inked[r], r == 0 || r == 16) << r;
}

TEST_F(SimplePageTest, TheLowerVerticalResolutionIsTheReferencePlane) {
  struct Case {
    const char* what;
    Plane black, colour;
    bool hasBlack;
    std::string startRaster;
    std::string blank;
  } cases[] = {
      {"black 300 beside colour 600", {300, 64, 96, 3, 32, 32}, {600, 128, 192, 3, 64, 64}, true,
       "StartRasterPage600,600,300", "Blank256"},
      {"equal: black", {600, 64, 96, 3, 32, 32}, {600, 64, 96, 3, 32, 32}, true, "StartRasterPage600,600,600",
       "Blank128"},
      {"colour only", {}, {300, 64, 96, 3, 32, 32}, false, "StartRasterPage600,600,300", "Blank256"},
  };
  for (const Case& c : cases) {
    encapsulator_->calls.clear();
    g_replay.renders.clear();
    ASSERT_EQ(PrintPage(c.hasBlack ? &c.black : nullptr, &c.colour), 0) << c.what;
    EXPECT_EQ(Calls("StartRasterPage"), std::vector<std::string>({c.startRaster})) << c.what;
    EXPECT_EQ(Calls("Blank"), std::vector<std::string>({c.blank})) << c.what;
    const std::string firstRender = c.hasBlack ? "1:1:32" : "2:1:32";
    ASSERT_FALSE(g_replay.renders.empty());
    EXPECT_EQ(g_replay.renders[0], firstRender) << c.what;
  }
}

TEST_F(SimplePageTest, Landscape270SendsTheLastBandFirstTurnedAround) {
  // Bands of 16 rows and a short last band of 8: ink only in band 1.
  const Plane black{300, 64, 40, 3, 16, 8};
  g_replay.inked[1] = {1};
  ASSERT_EQ(PrintPage(&black, nullptr, 2, 270), 0);
  EXPECT_EQ(g_replay.renders, std::vector<std::string>({"1:3:8", "1:2:16", "1:1:16"}));
  // Offsets 0, 8 and 24 follow on from each other: the one distance is the
  // empty middle band's.
  EXPECT_EQ(Calls("Blank"), std::vector<std::string>({"Blank128"}));
  const std::vector<bool> inked = InkedRows();
  ASSERT_EQ(inked.size(), 24u) << "8 + 16 rows sent; the blank band is a distance";
  // Band 1's first row, turned, is the page's last.
  for (std::size_t r = 0; r < inked.size(); ++r) EXPECT_EQ(inked[r], r == 23) << r;
}

TEST_F(SimplePageTest, AReplayThatCannotOpenStillSendsThePageAndStopsTheJob) {
  const Plane black{300, 64, 48, 3, 16, 16};
  g_replay.refuseOpen = true;
  EXPECT_EQ(PrintPage(&black, nullptr), -1605);
  EXPECT_EQ(job_->drawError, -1605);
  EXPECT_EQ(InkedRows().size(), 32u) << "the first and last band, blank, as far as drawn";
  EXPECT_EQ(Calls("EndPage").size(), 1u);
}

}  // namespace
}  // namespace gdibridge_test
