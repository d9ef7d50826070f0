// The enlargements by whole factors against netpbm's pamscale and
// ImageMagick's nearest-neighbour sampling of the same images.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "printing/driver/gdibridge/tests/scaling_test_support.h"
#include "printing/driver/gdibridge/user_mode/scaling/band_scaling.h"

namespace gdibridge {
namespace {

using testing::RunFilter;
using testing::ScalingContext;
using testing::TestBand;

// Enlarges random bands with the driver's code, pipes the same source through an outside tool, and
// compares the two results pixel by pixel. The source travels as PNM text and bytes, and the
// tool's output is parsed back into a band, so both sides are read through the same accessors.
// Fixed seeds make a failure repeatable. The tests need pamscale and convert on the path, since a
// command that fails ends the test.
void Randomise(TestBand& band, std::mt19937& random) {
  for (std::uint32_t p = 0; p < band.Header().bmPlanes; ++p)
    for (std::uint32_t y = 0; y < band.Height(); ++y)
      for (std::uint32_t x = 0; x < band.Width(); ++x)
        band.Set(x, y, band.Header().bmBitsPixel == 1 ? random() & 1 : random() & 0xFF, p);
}

// The size checks are fatal so that the loops cannot read outside a smaller band. A fatal failure
// leaves just this helper; the calling test carries on with its next comparison.
void ExpectSamePixels(const TestBand& ours, const TestBand& theirs, const std::string& what) {
  ASSERT_EQ(ours.Width(), theirs.Width()) << what;
  ASSERT_EQ(ours.Height(), theirs.Height()) << what;
  for (std::uint32_t p = 0; p < ours.Header().bmPlanes; ++p)
    for (std::uint32_t y = 0; y < ours.Height(); ++y)
      for (std::uint32_t x = 0; x < ours.Width(); ++x)
        ASSERT_EQ(ours.Get(x, y, p), theirs.Get(x, y, p)) << what << " at " << x << "," << y << " plane " << p;
}

// Returns null both when the command fails and when its output does not parse, so callers must
// check before they dereference.
std::unique_ptr<TestBand> Judge(const std::string& command, const TestBand& input) {
  std::string output;
  std::unique_ptr<TestBand> band;
  if (!RunFilter(command, input.ToPnm(), &output) || !TestBand::FromPnm(output, &band)) return nullptr;
  return band;
}

const char* const kLayoutNames[] = {"PBM", "PGM", "PPM"};

TEST(EnlargementOracle, WholeFactorsMatchPamscaleAndImageMagick) {
  std::mt19937 random(17);
  for (int layout = 0; layout < 3; ++layout) {
    const std::uint8_t planes = layout == 2 ? 3 : 1, bpp = layout == 0 ? 1 : 8;
    // 37 is a multiple of neither 8 nor 4: 1-bit rows end five pixels into a byte and 8-bit rows
    // carry padding, which brings the row-end handling into play.
    TestBand source(37, 11, planes, bpp);
    Randomise(source, random);
    // Factor 1 must reproduce the source; 6 is the last factor before the expansion table's
    // refusal at 7.
    for (std::uint16_t factor = 1; factor <= 6; ++factor) {
      ScalingContext context;
      // No factor is passed to the enlargement calls; the sizes of the two bands carry it, here
      // 222 by 66 for factor 6.
      TestBand ours(static_cast<std::uint16_t>(37 * factor), static_cast<std::uint16_t>(11 * factor), planes, bpp);
      const std::int32_t result =
          layout == 0   ? VGUpscaleKBitmap(context.Get(), source.Object(), ours.Object())
          : layout == 1 ? VGUpscaleIndexedBitmap(context.Get(), source.Object(), ours.Object())
                        : VGUpscaleRGBBitmap(context.Get(), source.Object(), ours.Object());
      ASSERT_EQ(result, 0);
      const std::string what = std::string(kLayoutNames[layout]) + " by " + std::to_string(factor);
      const std::string f = std::to_string(factor);
      // With -nomix pamscale repeats pixels and does not blend them, which an exact comparison
      // needs.
      auto pamscale = Judge("pamscale -nomix -xscale " + f + " -yscale " + f, source);
      ASSERT_NE(pamscale, nullptr) << what;
      ExpectSamePixels(ours, *pamscale, what + ", pamscale");
      const std::string magick = layout == 0 ? "pbm" : layout == 1 ? "pgm" : "ppm";
      // The factor is spelled as a percentage by appending 00, so 3 becomes 300%. Like -nomix,
      // -sample creates no new colours.
      auto sampled = Judge("convert " + magick + ":- -sample " + f + "00% " + magick + ":-", source);
      ASSERT_NE(sampled, nullptr) << what;
      ExpectSamePixels(ours, *sampled, what + ", ImageMagick");
    }
  }
}

TEST(EnlargementOracle, PosterTilesMatchACropSampledAndCroppedAgain) {
  // A tile starts at source pixel (column, row) and skips the first columnPhase and rowPhase
  // copies of it. The phases used here stay below the factor, so the start remains inside that
  // pixel.
  struct Tile {
    std::uint16_t factor, column, columnPhase, row, rowPhase;
  };
  const Tile tiles[] = {{3, 10, 2, 4, 1}, {2, 0, 0, 0, 0}, {5, 7, 4, 3, 3}, {4, 1, 1, 9, 0}};
  std::mt19937 random(23);
  for (int layout = 0; layout < 3; ++layout) {
    const std::uint8_t planes = layout == 2 ? 3 : 1, bpp = layout == 0 ? 1 : 8;
    const std::string magick = layout == 0 ? "pbm" : layout == 1 ? "pgm" : "ppm";
    TestBand source(40, 16, planes, bpp);
    Randomise(source, random);
    for (const Tile& t : tiles) {
      // The tile's destination: the rest of the source from (column, row),
      // magnified, less the phases.
      const std::uint32_t width = (40u - t.column) * t.factor - t.columnPhase;
      // For the first tile the width is (40 - 10) * 3 - 2 = 88 and the height (16 - 4) * 3 - 1 =
      // 35.
      const std::uint32_t height = (16u - t.row) * t.factor - t.rowPhase;
      TestBand ours(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), planes, bpp);
      ASSERT_EQ(UpscaleBitmap(source.Object(), ours.Object(), t.factor, t.column, t.columnPhase, t.row, t.rowPhase, 0,
                              static_cast<std::uint16_t>(height)),
                0);
      // The crop before sampling picks whole source pixels, the one after it removes the phases.
      // Each +repage drops the remembered canvas offset; without the first, the second crop would
      // not count from the tile's own corner.
      const std::string command = "convert " + magick + ":- -crop " + std::to_string(40 - t.column) + "x" +
                                  std::to_string(16 - t.row) + "+" + std::to_string(t.column) + "+" +
                                  std::to_string(t.row) + " +repage -sample " + std::to_string(t.factor) +
                                  "00% -crop " + std::to_string(width) + "x" + std::to_string(height) + "+" +
                                  std::to_string(t.columnPhase) + "+" + std::to_string(t.rowPhase) + " +repage " +
                                  magick + ":-";
      auto theirs = Judge(command, source);
      ASSERT_NE(theirs, nullptr) << command;
      ExpectSamePixels(ours, *theirs, std::string(kLayoutNames[layout]) + ": " + command);
    }
  }
}

}  // namespace
}  // namespace gdibridge
