// Turns judged by ImageMagick: its affine projection with the forward matrix
// that inverts the engine's back-mapping, onto a canvas of the engine's output
// size, white beyond the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/testing/test_root.h"
#include "viewer/docscope/rotate_buffer.h"
#include "viewer/docscope/rotate_context.h"
#include "viewer/docscope/tests/rotate_test_support.h"

namespace docscope {
namespace {

// Compares RotateBuffer's turns at odd angles with ImageMagick's. Judge asks RotateSetUp for the
// geometry, passes it to convert as an affine matrix and keeps it in the fixture. NearAnEdge reads
// that stored geometry, so Judge has to run first for each angle. Nearest-neighbour output must
// match exactly except where a pixel centre falls almost on a source pixel edge; bilinear output
// is held to a mean and a largest difference.
class RotateOracle : public lumaro::test::RootedTest {
 protected:
  // ImageMagick's turn of `in` by the engine's own geometry.
  test::Picture Judge(const test::Picture& in, float angle, bool smooth, int width, int height) {
    rotate_detail::RotateContext ctx;
    EXPECT_TRUE(rotate_detail::RotateSetUp(ctx, in.width, in.height, in.channels, angle, smooth, false));
    const std::string src = root_.path() + "/in.pnm", out = root_.path() + "/out.pnm";
    test::WriteNetpbm(src, in);
    // Output = (c x + s y + X0, -s x + c y + Y0) of source point (x, y).
    std::ostringstream cmd;
    // The stream's default of six significant digits would round the matrix and origin before
    // ImageMagick sees them.
    cmd.precision(12);
    // AffineProjection takes sx,rx,ry,sy,tx,ty, where x' = sx x + ry y + tx and y' = rx x + sy y +
    // ty; that is why -sine comes before +sine. The viewport fixes the canvas to the engine's
    // output size.
    cmd << "convert " << src << " -virtual-pixel white -background white -filter point -interpolate "
        << (smooth ? "bilinear" : "nearest-neighbor") << " -define distort:viewport=" << width << "x" << height
        << "+0+0 -distort AffineProjection '" << ctx.cosine << "," << -ctx.sine << "," << ctx.sine << ","
        << ctx.cosine << "," << ctx.originX << "," << ctx.originY << "' +repage -depth 8 " << out;
    EXPECT_TRUE(test::Run(cmd.str())) << cmd.str();
    // Left at zero, these would map every pixel to (0, 0), which counts as an edge, and the
    // nearest-neighbour check could not fail.
    origin_x_ = ctx.originX, origin_y_ = ctx.originY, c_ = ctx.cosine, s_ = ctx.sine;
    return test::ReadNetpbm(out);
  }
  // Whether output pixel (x, y)'s centre maps within 1/1000 of a source pixel edge.
  bool NearAnEdge(int x, int y) const {
    // The inverse of the forward matrix, taken at the pixel's centre, hence the 0.5.
    const double X = x + 0.5 - origin_x_, Y = y + 0.5 - origin_y_;
    const double sx = X * c_ - Y * s_, sy = X * s_ + Y * c_;
    // 12.0004 is near an edge, 12.4 is not. At an edge the least rounding decides which neighbour
    // is picked.
    const auto near = [](double v) { return std::fabs(v - std::round(v)) < 1e-3; };
    return near(sx) || near(sy);
  }
  double origin_x_ = 0, origin_y_ = 0, c_ = 0, s_ = 0;
};

TEST_F(RotateOracle, MatchesImageMagicksAffineProjection) {
  for (int channels : {1, 3})
    for (float angle : {7.0f, 30.0f, 100.0f, 200.0f, 300.0f})
      for (bool smooth : {false, true}) {
        SCOPED_TRACE(testing::Message() << channels << " bytes, " << angle << " degrees, "
                                        << (smooth ? "bilinear" : "nearest"));
        const test::Picture in = test::TestPicture(61, 43, channels);
        std::vector<BYTE> data = test::ToLayout(in, false);
        SHORT w = 0, h = 0;
        auto* out = static_cast<BYTE*>(RotateBuffer(data.data(), nullptr, 61, 43, SHORT(channels), angle, smooth,
                                                    0, 0, -1, 0, 0, 0, 255, 255, 255, &w, &h));
        ASSERT_NE(out, nullptr);
        const test::Picture ours = test::FromLayout(out, w, h, channels, false);
        std::free(out);
        const test::Picture judge = Judge(in, angle, smooth, w, h);
        // An unreadable result has width 0, so this stops the test before the loops index its
        // pixels.
        ASSERT_EQ(judge.width, w);
        ASSERT_EQ(judge.height, h);
        double sum = 0;
        int worst = 0, unequal = 0;
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x)
            for (int k = 0; k < channels; ++k) {
              const int d = std::abs(ours.at(x, y)[k] - judge.at(x, y)[k]);
              sum += d;
              worst = std::max(worst, d);
              // Counts channel bytes, not pixels: one wrong colour pixel can add three.
              if (!smooth && d != 0 && !NearAnEdge(x, y)) ++unequal;
            }
        std::printf("ORACLE %d bytes %5.1f degrees %-8s: mean difference %.3f, largest %d, unequal %d\n", channels,
                    angle, smooth ? "bilinear" : "nearest", sum / (double(w) * h * channels), worst, unequal);
        if (smooth) {
          EXPECT_LT(sum / (double(w) * h * channels), 0.5);
          EXPECT_LE(worst, 3);
        } else {
          EXPECT_EQ(unequal, 0);
        }
      }
}

}  // namespace
}  // namespace docscope
