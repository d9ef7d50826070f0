// The colour space conversions of "X_CNV_COLOR_SPACE": a JPEG page's JFIF
// YCbCr and a colour fax's T.42 CIELAB (0 and 1), JFIF YCbCr and sRGB (2
// and 3). The expected T.42 samples come from the published CIELAB (D50)
// values of the sRGB colours, coded with T.42's default ranges.
#include <vector>

#include "platform/imageproc/tests/processor.h"

namespace imageproc::test {
namespace {

using Pixels = std::vector<std::uint8_t>;

class ColourSpaceTest : public ProcessorTest {
 protected:
  // One row of `input` through the steps of the given conversions.
  Pixels Convert(std::initializer_list<DWORD> conversions, const Pixels& input) {
    std::vector<IpStep> steps;
    for (DWORD c : conversions) steps.push_back(Step(X_CNV_COLOR_SPACE, {c}));
    IpHandle h = Start(steps, Rows(static_cast<LONG>(input.size() / 3), 24, 3));
    Pixels out = Run(h, input, input.size());
    table_.ipEndPipeline(h);
    return out;
  }
};

struct Colour {
  const char* what;
  Pixels srgb, t42;
};
const Colour kColours[] = {
    {"white is L 100, neutral", {255, 255, 255}, {255, 128, 96}},
    {"black is L 0, neutral", {0, 0, 0}, {0, 128, 96}},
    {"sRGB 119 grey is L* 50", {119, 119, 119}, {128, 128, 96}},
    {"red: L* 54.29 a* 80.80 b* 69.89", {255, 0, 0}, {138, 249, 185}},
    {"green: L* 87.82 a* -79.29 b* 80.99", {0, 255, 0}, {224, 9, 199}},
    {"blue: b* -112.03 is clamped to the range's end", {0, 0, 255}, {75, 230, 0}},
};

TEST_F(ColourSpaceTest, AJpegPagesColoursBecomeT42Samples) {
  for (const Colour& c : kColours) {
    Pixels lab = Convert({3, 0}, c.srgb);
    ASSERT_EQ(lab.size(), 3u) << c.what;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(lab[i], c.t42[i], 1) << c.what << " sample " << i;
  }
}

TEST_F(ColourSpaceTest, T42SamplesBecomeTheJpegPagesColours) {
  for (const Colour& c : kColours) {
    if (c.t42[2] == 0) continue;  // clamped: no way back
    Pixels rgb = Convert({1, 2}, c.t42);
    ASSERT_EQ(rgb.size(), 3u) << c.what;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(rgb[i], c.srgb[i], 3) << c.what << " sample " << i;
  }
}

TEST_F(ColourSpaceTest, ARoundTripThroughT42KeepsEveryColourClose) {
  // Colours inside T.42's ranges, on a coarse grid of the cube (the
  // strongest blues, b* below -75, are left out).
  Pixels row;
  for (int r = 40; r < 256; r += 54)
    for (int g = 40; g < 256; g += 54)
      for (int b = 40; b < 200; b += 54) row.insert(row.end(), {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)});
  Pixels back = Convert({3, 0, 1, 2}, row);
  ASSERT_EQ(back.size(), row.size());
  int worst = 0;
  for (std::size_t i = 0; i < row.size(); ++i) worst = std::max(worst, std::abs(back[i] - row[i]));
  EXPECT_LE(worst, 6) << "8-bit T.42 steps are about 0.4 L*, 0.7 a*, 0.8 b*";
}

}  // namespace
}  // namespace imageproc::test
