#include "printing/plugins/jobwrap/page_scan_info.h"

#include <gtest/gtest.h>

namespace {

const PageScanGeometry kLetter300{2400, 3000, false};  // 8 x 10 inches printable at 300 dpi

PSObject Area(int left, int top, int right, int bottom) {
  PSObject o;
  o.left = static_cast<std::int16_t>(left);
  o.top = static_cast<std::int16_t>(top);
  o.right = static_cast<std::int16_t>(right);
  o.bottom = static_cast<std::int16_t>(bottom);
  o.isDrawn = 1;
  return o;
}
PSObject Black(int l, int t, int r, int b) {
  PSObject o = Area(l, t, r, b);
  o.hasBlack = 1;
  return o;
}
PSObject Colour(int l, int t, int r, int b) {
  PSObject o = Area(l, t, r, b);
  o.hasColor = 1;
  return o;
}

TEST(PageScanInfo, TablesCoverThePrintablePage) {
  std::int32_t result = -1;
  PageScanInfo info(kLetter300, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(info.cellShift, 3);
  EXPECT_EQ(info.bytesPerRow, (2400 + 64) / 64);
  EXPECT_EQ(info.cellRows, (3000 + 8) / 8);
  EXPECT_TRUE(info.IsMonochromePage());
  EXPECT_FALSE(info.IsColorOnPage());

  // Too large for 8-pixel cells in 16-bit table sizes: 16-pixel cells.
  PageScanInfo big({4800, 7000, false}, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(big.cellShift, 4);
  EXPECT_EQ(big.SpooledForm()[0], 4);
}

TEST(PageScanInfo, ObjectsGrowByFourPixelsAndAreClamped) {
  std::int32_t result;
  PageScanInfo info(kLetter300, &result);
  PSObject line = Black(100, 50, 100, 60);
  info.RegisterObject(line, kLetter300);
  EXPECT_EQ(line.left, 96);
  EXPECT_EQ(line.right, 104);
  EXPECT_EQ(info.cellLeft, 12);
  EXPECT_EQ(info.cellRight, 13);

  PSObject corner = Black(1, 2, 3, 3);
  info.RegisterObject(corner, kLetter300);
  EXPECT_EQ(corner.left, 0);
  EXPECT_EQ(corner.top, 0);
  PSObject far = Black(2398, 2999, 2400, 3000);
  info.RegisterObject(far, kLetter300);
  EXPECT_EQ(far.right, 2400);
  EXPECT_EQ(far.bottom, 3000);

  PSObject probe = Area(104, 55, 104, 55);  // cell 13, marked by the grown line
  info.GetAreaInfo(probe, kLetter300);
  EXPECT_TRUE(probe.hasBlack);
  PSObject beside = Area(112, 55, 112, 55);  // cell 14: untouched
  info.GetAreaInfo(beside, kLetter300);
  EXPECT_FALSE(beside.hasBlack);
  EXPECT_FALSE(beside.isDrawn);
}

TEST(PageScanInfo, PageFlagsAndContentKinds) {
  std::int32_t result;
  PageScanInfo info(kLetter300, &result);
  PSObject grey = Area(10, 10, 20, 20);
  grey.hasGrey = 1;
  info.RegisterObject(grey, kLetter300);
  EXPECT_FALSE(info.IsMonochromePage());
  EXPECT_FALSE(info.IsColorOnPage());

  PSObject through = Black(500, 500, 520, 520);
  through.usesDestination = 1;  // black that reads the destination counts as colour
  info.RegisterObject(through, kLetter300);
  PSObject probe = Area(510, 510, 510, 510);
  info.GetAreaInfo(probe, kLetter300);
  EXPECT_TRUE(probe.hasColor);
  EXPECT_FALSE(probe.hasBlack);
  EXPECT_TRUE(probe.usesDestination);
}

TEST(PageScanInfo, NextBlackOnlyAreaSkipsBlackTouchingColour) {
  std::int32_t result;
  PageScanInfo info(kLetter300, &result);
  // Text at rows 100-300, white space, a photograph at 600-1200 with black
  // touching it at 1200-1400, then text again at 2000-2200.
  PSObject text = Black(100, 100, 2000, 300);
  PSObject photo = Colour(100, 600, 2000, 1200);
  PSObject caption = Black(100, 1205, 2000, 1400);
  PSObject tail = Black(100, 2000, 2000, 2200);
  for (PSObject* o : {&text, &photo, &caption, &tail}) info.RegisterObject(*o, kLetter300);

  std::uint16_t start = 0, end = 0;
  ASSERT_EQ(info.GetNextKArea(kLetter300, 0, &start, &end), 0);
  EXPECT_EQ(start, 96);  // the grown text, on its cell boundary
  EXPECT_GE(end, 304);
  EXPECT_LT(end, 596);

  ASSERT_EQ(info.GetNextKArea(kLetter300, end, &start, &end), 0);
  EXPECT_EQ(start, 1992);  // the caption touching the photo is passed over
  EXPECT_EQ(end, 3000);

  PageScanInfo empty(kLetter300, &result);
  ASSERT_EQ(empty.GetNextKArea(kLetter300, 0, &start, &end), 0);
  EXPECT_EQ(start, kNoKArea);
  EXPECT_EQ(end, kNoKArea);
  ASSERT_EQ(info.GetNextKArea(kLetter300, 4000, &start, &end), 0);
  EXPECT_EQ(start, kNoKArea);
  EXPECT_EQ(info.GetNextKArea(kLetter300, 0, nullptr, &end), kPageScanBadArgument);
}

TEST(PageScanInfo, SpooledFormRoundTripsAndRejectsBadRecords) {
  std::int32_t result;
  PageScanInfo info(kLetter300, &result);
  PSObject photo = Colour(300, 300, 700, 900);
  info.RegisterObject(photo, kLetter300);
  std::vector<std::uint8_t> spooled = info.SpooledForm();
  ASSERT_EQ(spooled.size(), info.SpooledSize());
  EXPECT_EQ(spooled[0], 3);
  EXPECT_EQ(spooled[1], 0);
  EXPECT_EQ(spooled[2], 1);  // colour on the page
  EXPECT_EQ(spooled[6], 0);  // not monochrome

  PageScanInfo back(kLetter300, &result);
  ASSERT_EQ(back.ReadSpooledForm(spooled, kLetter300), 0);
  EXPECT_TRUE(back.IsColorOnPage());
  EXPECT_EQ(back.SpooledForm(), spooled);

  std::vector<std::uint8_t> truncated(spooled.begin(), spooled.end() - 1);
  PageScanInfo other(kLetter300, &result);
  EXPECT_EQ(other.ReadSpooledForm(truncated, kLetter300), kPageScanBadArgument);
  EXPECT_FALSE(other.IsColorOnPage());  // nothing taken from a short record
  std::vector<std::uint8_t> bad_shift = spooled;
  bad_shift[0] = 9;
  EXPECT_EQ(other.ReadSpooledForm(bad_shift, kLetter300), kPageScanBadArgument);
}

}  // namespace
