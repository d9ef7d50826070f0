// Skewed text pages, typeset and turned by ImageMagick: the content box found
// for straightening must hold every line, the short first and last lines too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "devsupport/pagetrim/edge_tracker.h"
#include "devsupport/pagetrim/skew_estimate.h"
#include "platform/testing/test_root.h"

namespace pagetrim {
namespace {

constexpr int kWidth = 2592;   // 8.64 inches at 300 dpi
constexpr int kHeight = 3300;  // 11 inches
constexpr int kInk = 128;      // darker than this is ink

struct Page {
  int width = 0, height = 0;
  std::size_t stride = 0;
  std::vector<std::uint8_t> bits;
  std::uint8_t At(int x, int y) const { return bits[static_cast<std::size_t>(y) * stride + x]; }
};

// A left-aligned letter: a short heading, body lines of ragged length, and a
// short closing line, in the upper half of the page (clear of the band
// where a photo crop takes content for the lid's marks).
std::vector<std::string> LetterLines() {
  static const char* const kBody[] = {
      "The quarterly figures arrived on Tuesday and show a steady rise in",
      "orders from the northern branches, while the coastal offices held",
      "their ground through a difficult season of storms and closures.",
      "We propose to move the spring meeting to the second week of May,",
      "so that the new catalogue can be shown to every branch at once.",
  };
  std::vector<std::string> lines = {"Dear members,"};
  for (int i = 0; i < 14; ++i) lines.push_back(kBody[i % 5]);
  lines.push_back("Yours, A.");
  return lines;
}

// The letter typeset on a white page, turned `degrees` clockwise about the
// page's centre, as a sheet lies crooked on the glass.
Page TypesetPage(const std::string& dir, double degrees) {
  const std::string out = dir + "/page.gray";
  std::ostringstream cmd;
  cmd << "convert -size " << kWidth << "x" << kHeight << " xc:white -font DejaVu-Sans -pointsize 48 -fill black";
  int y = 360;
  for (const std::string& line : LetterLines()) {
    cmd << " -annotate +320+" << y << " '" << line << "'";
    y += 68;
  }
  cmd << " -background white -rotate " << degrees << " -gravity center -extent " << kWidth << "x" << kHeight
      << " -depth 8 gray:" << out;
  Page page;
  if (std::system(cmd.str().c_str()) != 0) return page;
  std::ifstream f(out, std::ios::binary);
  page.bits.assign(std::istreambuf_iterator<char>(f), {});
  if (page.bits.size() != static_cast<std::size_t>(kWidth) * kHeight) return page;
  page.width = kWidth;
  page.height = kHeight;
  page.stride = kWidth;
  return page;
}

// Where the rotation puts a page pixel once the page is turned `degrees`
// (counter-clockwise for positive) about its centre onto the straightened
// canvas: the canvas column and row of the pixel's centre.
struct CanvasPixel {
  int x, y;
};
CanvasPixel OnCanvas(int x, int y, double degrees) {
  const double a = degrees * 3.14159265358979 / 180;
  const double c = std::cos(a), s = std::sin(a);
  const double canvasW = kWidth * c + kHeight * std::fabs(s), canvasH = kHeight * c + kWidth * std::fabs(s);
  const double px = x + 0.5 - kWidth / 2.0, py = y + 0.5 - kHeight / 2.0;
  return {static_cast<int>(std::floor(c * px + s * py + canvasW / 2)),
          static_cast<int>(std::floor(-s * px + c * py + canvasH / 2))};
}

struct TextPageCase {
  double degrees;
  bool photo;
};

class SkewedTextPage : public lumaro::test::RootedTest, public testing::WithParamInterface<TextPageCase> {};

// The crop box must hold every ink pixel of the page where the straightening
// puts it, whatever angle was measured: a box that misses one cuts the text.
TEST_P(SkewedTextPage, BoxHoldsEveryLine) {
  const TextPageCase& p = GetParam();
  const Page page = TypesetPage(root_.path(), p.degrees);
  ASSERT_EQ(page.width, kWidth) << "ImageMagick did not typeset the page";

  EdgeTracker tracker(EdgeTrackerSetup{300, 50, 8, p.photo});
  for (int y = 0; y < page.height; ++y) tracker.TakeRow(page.bits.data() + y * page.stride, 1);
  const SkewEstimate e = EstimateBoxAndSkew(tracker);
  ASSERT_GE(e.box.top, 0);

  CanvasPixel least{1 << 30, 1 << 30}, most{-1, -1};
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) {
      if (page.At(x, y) >= kInk) continue;
      const CanvasPixel q = OnCanvas(x, y, e.angleDegrees);
      least = {std::min(least.x, q.x), std::min(least.y, q.y)};
      most = {std::max(most.x, q.x), std::max(most.y, q.y)};
    }
  SCOPED_TRACE(testing::Message() << "angle " << e.angleDegrees << ", box l" << e.box.left << " t" << e.box.top
                                  << " r" << e.box.right << " b" << e.box.bottom << ", ink l" << least.x << " t"
                                  << least.y << " r" << most.x << " b" << most.y);
  // A pixel of slack for the sampling, one for the rounding of the points.
  // Rows whose content is narrower than 0.03 inch (the tips of a few tall
  // letters or tails) neither open nor close the content, by design.
  constexpr int kSlack = 2;
  constexpr int kNarrowRows = 9;
  EXPECT_LE(e.box.left, least.x + kSlack);
  EXPECT_LE(e.box.top, least.y + kSlack + kNarrowRows);
  EXPECT_GE(e.box.right, most.x - kSlack);
  EXPECT_GE(e.box.bottom, most.y - kSlack - kNarrowRows);
  // And it holds the text, not the page: a border's extrapolated end may
  // stray some way past the text, never a good part of an inch.
  constexpr int kStray = 100;
  EXPECT_GE(e.box.left, least.x - kStray);
  EXPECT_GE(e.box.top, least.y - kStray);
  EXPECT_LE(e.box.right, most.x + kStray);
  EXPECT_LE(e.box.bottom, most.y + kStray);
}

std::string CaseName(const testing::TestParamInfo<TextPageCase>& info) {
  const int tenths = static_cast<int>(std::lround(info.param.degrees * 10));
  return (tenths < 0 ? "minus" : "plus") + std::to_string(std::abs(tenths)) +
         (info.param.photo ? "_photo" : "_mixed");
}

std::vector<TextPageCase> TextPageCases() {
  std::vector<TextPageCase> cases;
  for (double degrees : {-3.0, -2.0, -1.0, 1.0, 2.0, 2.5, 3.0})
    for (bool photo : {false, true}) cases.push_back({degrees, photo});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Clockwise, SkewedTextPage, testing::ValuesIn(TextPageCases()), CaseName);

}  // namespace
}  // namespace pagetrim
