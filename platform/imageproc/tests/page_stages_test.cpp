// The page stages: cropping, tone curves and bi-level to grey, on raw rows
// small enough to write out.
#include <vector>

#include "platform/imageproc/tests/processor.h"

namespace imageproc::test {
namespace {

// Grey rows whose pixel at (x, y) is 10 y + x.
std::vector<std::uint8_t> Numbered(int pixels, int rows) {
  // Each value tells its own place, 21 being column 1 of row 2, so a wrong offset can be read from
  // a failure. This holds up to 10 pixels a row; the tests use 4.
  std::vector<std::uint8_t> page;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < pixels; ++x) page.push_back(static_cast<std::uint8_t>(10 * y + x));
  return page;
}

struct CropCase {
  const char* what;
  // In order: pixels off the left, pixels off the right, rows off the top, and the most rows to
  // keep, where 0 means no limit. {1, 2, 0, 2} on four pixels leaves column 1 of rows 0 and 1: 1
  // and 11.
  std::initializer_list<DWORD> params;
  std::vector<std::uint8_t> expected;
};

TEST_F(ProcessorTest, CropKeepsTheWindowItsFourValuesLeave) {
  const CropCase cases[] = {
      {"nothing cut", {0, 0, 0, 0}, Numbered(4, 3)},
      {"the top rows (the top margin)", {0, 0, 2, 0}, {20, 21, 22, 23}},
      {"both sides and a row limit", {1, 2, 0, 2}, {1, 11}},
      {"a limit past the page", {0, 3, 1, 9}, {10, 20}},
      {"every row cut", {0, 0, 5, 0}, {}},
  };
  for (const CropCase& c : cases) {
    std::vector<IpStep> steps = {Step(X_CROP, c.params)};
    IpHandle h = Start(steps, Rows(4, 8, 1));
    WORD events = 0;
    // Chunks of 5 bytes do not line up with rows of 4, so the stage has to gather rows across
    // calls.
    EXPECT_EQ(Run(h, Numbered(4, 3), 5, &events), c.expected) << c.what;
    // Cutting more rows than the page has gives an empty page, not a refusal.
    EXPECT_FALSE(events & kIpEventFatal) << c.what;
    table_.ipEndPipeline(h);
  }
}

TEST_F(ProcessorTest, CropCutsBiLevelRowsByPixelsAndColourRowsByWholePixels) {
  // 16 - 3 - 2 leaves 11 pixels, which must move up to the top bit: 1011 1000 011, then five zero
  // bits to fill the byte, gives B8 60.
  std::vector<IpStep> steps = {Step(X_CROP, {3, 2, 0, 0})};
  IpHandle h = Start(steps, Rows(16, 1, 1));
  // 1011 0111 0000 1111: pixels 3 to 13 are 1 0111 0000 11.
  EXPECT_EQ(Run(h, {0xB7, 0x0F}, 1), (std::vector<std::uint8_t>{0xB8, 0x60}));
  table_.ipEndPipeline(h);

  // The amounts count pixels, not bytes: cutting 1 from a colour row drops three bytes.
  steps = {Step(X_CROP, {1, 0, 0, 0})};
  h = Start(steps, Rows(2, 24, 3));
  EXPECT_EQ(Run(h, {1, 2, 3, 4, 5, 6}, 6), (std::vector<std::uint8_t>{4, 5, 6}));
  table_.ipEndPipeline(h);
}

TEST_F(ProcessorTest, ACropThatLeavesNoPixelOfARowRefusesThePage) {
  // 4 and 2 + 2 use up the whole row. The third case guards the sum: 0xFFFFFFFF + 2 wraps to 1 in
  // 32 bits and would seem to leave three pixels. The first list is spelled out because its type
  // fixes that of the others.
  for (std::initializer_list<DWORD> params : {std::initializer_list<DWORD>{4, 0, 0, 0}, {2, 2, 0, 0}, {0xFFFFFFFF, 2, 0, 0}}) {
    std::vector<IpStep> steps = {Step(X_CROP, params)};
    IpHandle h = Start(steps, Rows(4, 8, 1));
    WORD events = 0;
    Run(h, Numbered(4, 2), 8, &events);
    EXPECT_TRUE(events & kIpEventFatal) << *params.begin();
    table_.ipEndPipeline(h);
  }
}

struct CurveCase {
  const char* what;
  // Curve 2 is a gamma with its value in 16.16 form, 0x50000 being 5. Curve 6 cuts levels, one
  // amount in each half of the value.
  DWORD curve, value;
  std::vector<std::uint8_t> expected;  // for the samples 0, 20, 128, 235, 255
};

TEST_F(ProcessorTest, TheToneTableMapsEverySampleThroughItsCurve) {
  // Gamma 5 takes 20 to 255 * (20 / 255)^(1/5), about 153. The levels stretch 20 to 235 over the
  // full range: (128 - 20) * 255 / 215 is 128, and samples outside are clamped.
  const std::vector<std::uint8_t> samples = {0, 20, 128, 235, 255};
  const CurveCase cases[] = {
      {"gamma 1 keeps the page", 2, 0x10000, samples},
      {"gamma 5 lightens", 2, 0x50000, {0, 153, 222, 251, 255}},
      {"levels cut 20 at each end", 6, 0x00140014, {0, 0, 128, 255, 255}},
  };
  for (const CurveCase& c : cases) {
    std::vector<IpStep> steps = {Step(X_TABLE, {c.curve, c.value})};
    IpHandle h = Start(steps, Rows(5, 8, 1));
    EXPECT_EQ(Run(h, samples, 2), c.expected) << c.what;
    table_.ipEndPipeline(h);
  }
  // Colour rows take the curve in every component.
  std::vector<IpStep> steps = {Step(X_TABLE, {6, 0x00140014})};
  IpHandle h = Start(steps, Rows(1, 24, 3));
  EXPECT_EQ(Run(h, {20, 128, 235}, 3), (std::vector<std::uint8_t>{0, 128, 255}));
  table_.ipEndPipeline(h);
}

TEST_F(ProcessorTest, AToneTableWithoutACurveRefusesThePage) {
  // No curve can be made from these: gamma 0 has no reciprocal, cuts of 128 at both ends overlap
  // in 0 to 255, and 7 is neither of the curves used above.
  for (auto [curve, value] : {std::pair<DWORD, DWORD>{2, 0}, {6, 0x00800080}, {7, 1}}) {
    std::vector<IpStep> steps = {Step(X_TABLE, {curve, value})};
    IpHandle h = Start(steps, Rows(4, 8, 1));
    WORD events = 0;
    Run(h, Numbered(4, 1), 4, &events);
    EXPECT_TRUE(events & kIpEventFatal) << curve << " " << value;
    table_.ipEndPipeline(h);
  }
}

TEST_F(ProcessorTest, BiLevelRowsBecomeGreyOrColourWithTheirTwoValues) {
  // Without values a 0 bit becomes 255 and a 1 bit 0. A0 starts with 1010, and its lower four bits
  // only fill up the byte of a four-pixel row.
  std::vector<IpStep> steps = {Step(X_BI_2_GRAY)};
  IpHandle h = Start(steps, Rows(4, 1, 1));
  EXPECT_EQ(Run(h, {0xA0}, 1), (std::vector<std::uint8_t>{0, 255, 0, 255}));
  table_.ipEndPipeline(h);

  // The first value after the depth is for 0 bits, the second for 1 bits. 40 starts with 01, so C0
  // comes before 20.
  steps = {Step(X_BI_2_GRAY, {8, 0x0000C000, 0x00002000})};
  h = Start(steps, Rows(2, 1, 1));
  EXPECT_EQ(Run(h, {0x40}, 1), (std::vector<std::uint8_t>{0xC0, 0x20})) << "grey takes the second byte up";
  table_.ipEndPipeline(h);

  // The fax lists' values: T.42's white (L 255, a 128, b 96) and black
  // (L 0, a 128, b 96), the first sample in the second byte up.
  steps = {Step(X_BI_2_GRAY, {24, 0x6080FF00, 0x60800000})};
  h = Start(steps, Rows(2, 1, 1));
  IpTraits out{};
  EXPECT_EQ(Run(h, {0x40}, 1), (std::vector<std::uint8_t>{255, 128, 96, 0, 128, 96}));
  // The page went in with 1 bit and 1 component; the traits read after the run must describe the
  // rows that come out.
  EXPECT_EQ(table_.ipReadTraits(h, nullptr, &out), kIpOk);
  EXPECT_EQ(out.bits, 24);
  EXPECT_EQ(out.components, 3);
  table_.ipEndPipeline(h);
}

}  // namespace
}  // namespace imageproc::test
