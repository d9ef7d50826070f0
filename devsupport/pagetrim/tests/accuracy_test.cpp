// The skew and box found on synthetic scans, against the sheet's known place.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "devsupport/pagetrim/edge_tracker.h"
#include "devsupport/pagetrim/page_headers.h"
#include "devsupport/pagetrim/pagetrim.h"
#include "devsupport/pagetrim/skew_estimate.h"
#include "devsupport/pagetrim/tests/synthetic_scan.h"

namespace pagetrim {
namespace {

using test::MakeSyntheticScan;
using test::SyntheticScan;
using test::SyntheticScanSetup;

struct AccuracyCase {
  double skew;
  bool colour;
  int noise;
  bool photo;
};

// Test names may hold only letters, digits and underscores, so the sign is spelled out and the
// angle is given in tenths: -0.5 on a clean grey photo scan becomes minus5_grey_photo0.
std::string Name(const testing::TestParamInfo<AccuracyCase>& info) {
  const AccuracyCase& c = info.param;
  char buf[80];
  std::snprintf(buf, sizeof buf, "%s%s%s_%s%d", c.skew < 0 ? "minus" : "plus",
                std::to_string(static_cast<int>(std::lround(std::fabs(c.skew) * 10))).c_str(),
                c.colour ? "_colour" : "_grey", c.photo ? "photo" : "mixed", c.noise);
  return buf;
}

class SkewAccuracy : public testing::TestWithParam<AccuracyCase> {};

// Runs each scan twice, first through the tracker and estimator against the known sheet, then
// through the entry points, whose cropped size must match that first estimate exactly.
TEST_P(SkewAccuracy, FindsAngleAndBoxOfTurnedSheet) {
  const AccuracyCase& p = GetParam();
  SyntheticScanSetup setup;
  setup.skewDegrees = p.skew;
  setup.colour = p.colour;
  setup.noise = p.noise;
  // A negative skew wraps to a large unsigned seed, which is well defined. Cases with equal skew
  // share a seed whatever their colour or noise.
  setup.seed = static_cast<unsigned>(std::lround(p.skew * 100)) + 17;
  const SyntheticScan scan = MakeSyntheticScan(setup);

  // The 300 and 50 must agree with those in params below, or the two boxes would not be
  // comparable.
  EdgeTracker tracker(EdgeTrackerSetup{300, 50, p.colour ? 24 : 8, p.photo});
  for (int y = 0; y < scan.height; ++y) tracker.TakeRow(scan.Row(y), scan.bytesPerPixel);
  const SkewEstimate e = EstimateBoxAndSkew(tracker);

  // The margin EstimateBoxAndSkew adds: 2 pixels for photos, otherwise a tenth of the resolution,
  // 300 * 0.1 = 30.
  const int m = p.photo ? 2 : 30;
  const test::CanvasBox truth = test::StraightenedSheet(scan, e.angleDegrees);
  // The box includes its last column and row while the truth ends one past them. With a photo
  // margin, a sheet from 100 to 500 should give left 98 and right 501.
  const double boxErr[4] = {e.box.left - (truth.left - m), e.box.top - (truth.top - m),
                            e.box.right - (truth.right - 1 + m), e.box.bottom - (truth.bottom - 1 + m)};
  double worst = 0;
  for (double d : boxErr) worst = std::max(worst, std::fabs(d));
  std::printf("ACCURACY skew %+.2f %s noise %d %s: angle %+.4f (error %+.4f) rejected %d box error %.1f "
              "(l %+.1f t %+.1f r %+.1f b %+.1f)\n",
              p.skew, p.colour ? "colour" : "grey", p.noise, p.photo ? "photo" : "mixed", e.angleDegrees,
              e.angleDegrees - p.skew, e.rejected, worst, boxErr[0], boxErr[1], boxErr[2], boxErr[3]);
  // A rejected estimate reports angle 0, which would pass the angle check for an unturned sheet,
  // so rejection is checked separately.
  EXPECT_FALSE(e.rejected);
  EXPECT_LE(std::fabs(e.angleDegrees - p.skew), 0.2);
  EXPECT_LE(worst, 6.0);

  // The same page through the entry points: straightened and cropped in place.
  ICDPARAMS params{kIcdParamsSize, 300, 0, 50, static_cast<WORD>(p.colour ? 24 : 8), 0,
                   p.photo ? kIcdCropPhoto : kIcdCropMixed, 0};
  HGLOBAL ctx = icdInit(&params);
  ASSERT_TRUE(ctx);
  // Post-processing rewrites the page in place, so it gets a copy and the scan stays intact for
  // the rows sent below.
  std::vector<std::uint8_t> bits = scan.bits;
  for (int y = 0; y < scan.height; ++y) {
    ICDYROW row{scan.Row(y), static_cast<DWORD>(scan.stride), static_cast<DWORD>(scan.width)};
    ASSERT_EQ(icdSendYRow(ctx, &row), 0);
  }
  std::vector<std::uint8_t> headers(kFileHeaderSize + kInfoHeaderSize + 1024);
  ASSERT_EQ(icdPostProcess(ctx, bits.data(), headers.data(), nullptr, 0), kIcdPageTrimmed);
  icdCleanUp(ctx);
  // The header height is negative for a top-down image.
  const int width = HeaderWidth(headers.data()), height = -HeaderHeight(headers.data());
  EXPECT_EQ(width, e.box.right - e.box.left + 1);
  EXPECT_EQ(height, e.box.bottom - e.box.top + 1);
  // Cropped rows are packed to their own aligned length, so the scan's stride no longer applies.
  const std::size_t stride = AlignedRowBytes(width, p.colour ? 24 : 8);
  auto dark = [&](int x, int y) { return bits[y * stride + x * scan.bytesPerPixel] < 150; };
  // Both side edges stand straight, where the sheet's outline lies.
  for (double at : {0.2, 0.5, 0.8}) {
    const int y = static_cast<int>(height * at);
    // If no dark pixel is found, l ends at width and r at 0, and the comparisons below fail.
    int l = 0, r = width - 1;
    while (l < width && !dark(l, y)) ++l;
    while (r > 0 && !dark(r, y)) --r;
    // Column 0 of the result is e.box.left on the straightened canvas, hence the subtraction.
    // Checking three heights exposes a tilt that is left over.
    EXPECT_NEAR(l, truth.left - e.box.left, 2.0) << "row " << y;
    EXPECT_NEAR(r, truth.right - 1 - e.box.left, 2.0) << "row " << y;
  }
}

// Photo scans cover every mix of angle, colour and noise, 9 * 2 * 2 = 36; two clean grey scans add
// the wider margin.
std::vector<AccuracyCase> Cases() {
  std::vector<AccuracyCase> cases;
  for (double skew : {-3.0, -2.0, -1.0, -0.5, 0.0, 0.5, 1.0, 2.0, 3.0})
    for (bool colour : {false, true})
      for (int noise : {0, 4}) cases.push_back({skew, colour, noise, true});
  for (double skew : {-1.5, 2.5}) cases.push_back({skew, false, 0, false});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Scans, SkewAccuracy, testing::ValuesIn(Cases()), Name);

}  // namespace
}  // namespace pagetrim
