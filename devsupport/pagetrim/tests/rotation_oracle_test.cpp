// The rotation judged by ImageMagick's own bilinear turn about the same
// centre, onto the same canvas, with the same white beyond the page.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "devsupport/pagetrim/rotation.h"
#include "platform/testing/test_root.h"

namespace pagetrim {
namespace {

// Pixels lie row after row with no padding and with interleaved channels, unlike the page, whose
// rows are padded to four bytes. A width of 0 marks a picture that could not be read.
struct Netpbm {
  int width = 0, height = 0, channels = 1;
  std::vector<std::uint8_t> pixels;
};

// One channel goes out as P5, anything else as P6, so a caller must pass 1 or 3. The maximum of
// 255 in the header means one byte a sample, which lets the pixels follow as they are.
void WriteNetpbm(const std::string& path, const Netpbm& im) {
  std::ofstream f(path, std::ios::binary);
  f << (im.channels == 1 ? "P5" : "P6") << "\n" << im.width << " " << im.height << "\n255\n";
  f.write(reinterpret_cast<const char*>(im.pixels.data()), static_cast<std::streamsize>(im.pixels.size()));
}

Netpbm ReadNetpbm(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  Netpbm im;
  std::string magic;
  int maxval = 0;
  f >> magic >> im.width >> im.height >> maxval;
  // Takes the single whitespace byte that ends the header. Left in the stream, it would become the
  // first sample and shift the whole picture by one byte.
  f.get();
  im.channels = magic == "P6" ? 3 : 1;
  im.pixels.resize(static_cast<std::size_t>(im.width) * im.height * im.channels);
  f.read(reinterpret_cast<char*>(im.pixels.data()), static_cast<std::streamsize>(im.pixels.size()));
  // A file that is missing or too short leaves the stream failed. The width of 0 then trips the
  // caller's size check before a pixel is compared.
  if (!f || maxval != 255) im.width = 0;
  return im;
}

// Smooth shading, hard-edged shapes and fine lines: all of what a scan holds.
Netpbm TestPicture(int width, int height, int channels) {
  Netpbm im{width, height, channels, {}};
  im.pixels.resize(static_cast<std::size_t>(width) * height * channels);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int k = 0; k < channels; ++k) {
        // The shading wraps at 256, which adds hard steps to the smooth slopes. In channel 0 of a
        // 360 by 280 picture, (180, 140) gives 127 + 64 = 191.
        int v = (x * 255 / width + y * 128 / height + k * 60) % 256;
        if ((x / 37 + y / 29) % 3 == 0) v = 20 + 40 * k;
        // Set after the 37 by 29 blocks so that the one-pixel lines run across them unbroken. The
        // level differs by channel, so swapped colour bytes show up.
        if (x % 50 == 7 || y % 40 == 11) v = 250 - 30 * k;
        im.pixels[(static_cast<std::size_t>(y) * width + x) * channels + k] = static_cast<std::uint8_t>(v);
      }
  return im;
}

// Supplies `root_`, the directory that takes the picture handed to ImageMagick and the one it
// writes.
class RotationOracle : public lumaro::test::RootedTest {};

TEST_F(RotationOracle, MatchesImageMagickBilinearTurn) {
  struct Case {
    int channels;
    double degrees;
  };
  for (const Case c : {Case{1, 1.0}, Case{1, -2.5}, Case{1, 3.0}, Case{3, 2.0}, Case{3, -0.4}}) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.degrees << " degrees");
    const Netpbm src = TestPicture(360, 280, c.channels);
    // Our page bytes are B, G, R; the picture file's R, G, B.
    const std::size_t stride = (static_cast<std::size_t>(src.width) * c.channels + 3) / 4 * 4;
    // The page is filled in reversed channel order while `src` stays as the file needs it, so both
    // turns start from the same picture.
    std::vector<std::uint8_t> page(stride * src.height);
    for (int y = 0; y < src.height; ++y)
      for (int x = 0; x < src.width; ++x)
        for (int k = 0; k < c.channels; ++k)
          page[y * stride + x * c.channels + k] =
              src.pixels[(static_cast<std::size_t>(y) * src.width + x) * c.channels + (c.channels - 1 - k)];

    const std::uint8_t white[3] = {255, 255, 255};
    Rotation rot;
    ASSERT_TRUE(rot.SetUp(page.data(), src.width, src.height, stride, c.channels, true, c.degrees, white));
    const int w = rot.outputWidth(), h = rot.outputHeight();
    std::vector<std::uint8_t> ours(static_cast<std::size_t>(w) * h * c.channels);
    // Rows come out from the top down, one a call, so this loop must run in order. They are packed
    // without padding, as in the judge's file.
    for (int y = 0; y < h; ++y) rot.NextRow(ours.data() + static_cast<std::size_t>(y) * w * c.channels);

    const std::string in = root_.path() + "/in.pnm", out = root_.path() + "/out.pnm";
    WriteNetpbm(in, src);
    // Same sine and cosine as the rotation (single precision), same centre.
    const float s = static_cast<float>(std::sin(c.degrees * 3.1415927 / 180));
    const float co = static_cast<float>(std::cos(c.degrees * 3.1415927 / 180));
    // Half the turned page's extent before rounding to whole pixels. For 3 degrees this is (359.51
    // + 14.65) / 2, about 187.08. Using w / 2 instead would move the judge's picture by a fraction
    // of a pixel and spoil the comparison.
    const double ncx = (src.width * std::fabs(co) + src.height * std::fabs(s)) / 2;
    const double ncy = (src.height * std::fabs(co) + src.width * std::fabs(s)) / 2;
    std::ostringstream cmd;
    // The default of six significant digits would round the centre, and with it the sampling
    // positions.
    cmd.precision(12);
    // ImageMagick turns clockwise for positive angles; ours turns counter-clockwise.
    cmd << "convert " << in << " -virtual-pixel white -background white -filter point -interpolate bilinear"
        << " -define distort:viewport=" << w << "x" << h << "+0+0 -distort SRT '" << src.width / 2.0 << ","
        << src.height / 2.0 << " 1 " << -c.degrees << " " << ncx << "," << ncy
        << "' +repage -depth 8 " << out;
    // A missing `convert` also ends here, as a failure and not as a skipped test.
    ASSERT_EQ(std::system(cmd.str().c_str()), 0) << cmd.str();
    const Netpbm judge = ReadNetpbm(out);
    ASSERT_EQ(judge.width, w);
    ASSERT_EQ(judge.height, h);
    // The loop below indexes the judge's pixels with our channel count, so the two must agree
    // first.
    ASSERT_EQ(judge.channels, c.channels);

    double sum = 0;
    int worst = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int k = 0; k < c.channels; ++k) {
          const int a = ours[(static_cast<std::size_t>(y) * w + x) * c.channels + k];
          // The channel index is mirrored again: our byte 0 of a colour pixel is compared with the
          // file's sample 2.
          const int b = judge.pixels[(static_cast<std::size_t>(y) * w + x) * c.channels + (c.channels - 1 - k)];
          sum += std::abs(a - b);
          worst = std::max(worst, std::abs(a - b));
        }
    const double mad = sum / (static_cast<double>(w) * h * c.channels);
    std::printf("ORACLE %d channels %+.1f degrees: mean abs difference %.3f, largest %d\n", c.channels, c.degrees,
                mad, worst);
    // 8-bit weights and floors against ImageMagick's exact weights: under a level.
    EXPECT_LT(mad, 0.5);
    // The mean alone could hide a few misplaced pixels, as a thin line shifted by one changes few
    // samples, but each by many levels. This bound catches them.
    EXPECT_LE(worst, 3);
  }
}

}  // namespace
}  // namespace pagetrim
