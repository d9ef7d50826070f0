// The copy pages' arithmetic: the factor of each scale step, the crop of a
// scanned page and the order in which a copy print sends its pages.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "devgate/page/page_copy.h"

namespace devgate::test {
namespace {

// Checks the copy arithmetic and the step tables as plain function calls, with no device or page
// file. Scale factors and crops are compared against tables of expected values. The page order is
// collected by a small loop that calls NextCopyPage until it reports the end. The step lists are
// reduced to their codes, and the thumbnail feed is used as an index into the scan list of the
// same kind, so the two must change together.
TEST(CopySteps, EachOfTheTwoScaleStepsTakesTheSquareRootOfTheZoom) {
  const struct {
    WORD zoom;
    // The factor has 24 fraction bits, so 0x01000000 is 1.0. Zoom 50 gives sqrt(0.5) = 0.7071,
    // which is 0x00B504F3, and two such steps multiply back to 0.5.
    DWORD factor;
  } cases[] = {{100, 0x01000000}, {50, 0x00B504F3}, {25, 0x00800000}, {150, 0x013988E1}, {200, 0x016A09E6}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(CopyScaleFactor(c.zoom), c.factor) << "zoom " << c.zoom;
}

TEST(CopySteps, TheCropTakesTheTopMarginAtFullSizeAndTheCentreWhenEnlarging) {
  const struct {
    const char* what;
    WORD zoom;
    LONG top_margin, y_dpi;
    // The margin counts 2400ths of an inch: 240 * 300 / 2400 = 30 rows. At zoom 150 only 2592 /
    // 1.5 = 1728 pixels are kept, so (2592 - 1728) / 2 = 432 go on either side, and 4200 / 1.5 =
    // 2800 rows remain.
    std::array<DWORD, 4> crop;
  } cases[] = {
      {"full size: the top margin in rows", 100, 240, 300, {0, 0, 30, 0}},
      {"full size at 200 dpi", 100, 300, 200, {0, 0, 25, 0}},
      {"full size without a resolution", 100, 240, 0, {0, 0, 0, 0}},
      {"enlarged: the centre of the scan", 150, 240, 300, {432, 432, 0, 2800}},
      {"reduced: the whole scan", 50, 240, 300, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(CopyCropValues(c.zoom, 2592, 4200, c.top_margin, c.y_dpi), c.crop) << c.what;
}

std::vector<int> Order(bool collate, WORD copies, WORD pages) {
  WORD page = collate ? pages : 1, copy = 1;
  std::vector<int> order;
  // The loop below records a page before it asks for the next, so zero pages must leave here.
  if (pages == 0) return order;
  // NextCopyPage moves page and copy on in place; the bound of 100 turns an endless order into a
  // failed comparison instead of a hang.
  do order.push_back(page);
  while (NextCopyPage(collate, copies, pages, page, copy) && order.size() < 100);
  return order;
}

TEST(CopySteps, CopiesGoPageByPageOrAsWholeCollatedSetsFromTheLastPage) {
  EXPECT_EQ(Order(false, 2, 3), (std::vector<int>{1, 1, 2, 2, 3, 3}));
  EXPECT_EQ(Order(true, 2, 3), (std::vector<int>{3, 2, 1, 3, 2, 1}));
  EXPECT_EQ(Order(true, 1, 1), (std::vector<int>{1}));
}

TEST(CopySteps, EveryKindHasItsStepsAndOnlyTextCopiesThreshold) {
  auto codes = [](const IpStepList& steps) {
    std::vector<DWORD> out;
    for (const IpStep& s : steps) out.push_back(s.code);
    return out;
  };
  EXPECT_EQ(codes(CopyScanSteps(0)),
            (std::vector<DWORD>{X_JPG_DECODE, X_CROP, X_SCALE, X_SCALE, X_GRAY_2_BI, X_PCX_ENCODE}));
  // Index 4 is the X_GRAY_2_BI step of the list above.
  EXPECT_EQ(CopyScanSteps(0)[4].params[0], 128u);
  EXPECT_EQ(codes(CopyScanSteps(1)), (std::vector<DWORD>{X_JPG_DECODE, X_CROP, X_TABLE, X_SCALE, X_SCALE, X_JPG_ENCODE}));
  EXPECT_EQ(codes(CopyPrintSteps(1, true)), (std::vector<DWORD>{X_JPG_DECODE, X_TABLE, X_GRAY_2_BI}));
  EXPECT_EQ(codes(CopyPrintSteps(1, false)), (std::vector<DWORD>{X_JPG_DECODE, X_JPG_ENCODE}));
  EXPECT_EQ(CopyScanSteps(0)[CopyScanThumbFeed(0)].code, DWORD{X_GRAY_2_BI}) << "the thresholded page's thumbnail";
  EXPECT_EQ(CopyScanSteps(1)[CopyScanThumbFeed(1)].code, DWORD{X_SCALE});
  EXPECT_EQ(CopyScanSteps(2)[CopyScanThumbFeed(2)].code, DWORD{X_SCALE});
  EXPECT_EQ(CopyScanSteps(2)[CopyScanThumbFeed(2) + 1].code, DWORD{X_JPG_ENCODE});
  EXPECT_TRUE(CopyScanSteps(4).empty());
  EXPECT_TRUE(CopyPrintSteps(4, false).empty());
}

}  // namespace
}  // namespace devgate::test
