// Quarter and half turns judged by netpbm's pamflip, byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/testing/test_root.h"
#include "viewer/docscope/rotate_buffer.h"
#include "viewer/docscope/tests/rotate_test_support.h"

namespace docscope {
namespace {

// Holds RotateBuffer's quarter and half turns to exact equality with pamflip. Each case writes the
// test picture as a netpbm file, lets pamflip turn it, and runs the engine on the same pixels in
// top-down or bottom-up layout. Both results end as top-down unpadded pictures, so size and pixels
// compare directly.
class QuarterTurns : public lumaro::test::RootedTest {};

TEST_F(QuarterTurns, EqualPamflipInBothLayouts) {
  struct Case {
    float angle;
    const char* flip;  // pamflip turns counter-clockwise for -r90
  };
  // Positive angles are counter-clockwise for both, so -90 pairs with -r270, as 270 does.
  const Case turns[] = {{90, "-r90"}, {180, "-r180"}, {-90, "-r270"}, {270, "-r270"}, {-180, "-r180"}};
  for (int channels : {1, 3})
    for (auto [w, h] : {std::pair{37, 23}, std::pair{23, 37}})
      for (const Case& c : turns)
        for (bool bottomUp : {false, true}) {
          SCOPED_TRACE(testing::Message() << channels << " bytes, " << w << "x" << h << ", " << c.angle
                                          << (bottomUp ? " bottom-up" : " top-down"));
          const test::Picture in = test::TestPicture(w, h, channels);
          const std::string src = root_.path() + "/in.pnm", judged = root_.path() + "/out.pnm";
          test::WriteNetpbm(src, in);
          ASSERT_TRUE(test::Run("pamflip " + std::string(c.flip) + " " + src + " > " + judged));
          const test::Picture expected = test::ReadNetpbm(judged);
          // Width 0 means pamflip's file could not be read.
          ASSERT_GT(expected.width, 0);

          std::vector<BYTE> data = test::ToLayout(in, bottomUp);
          SHORT ow = 0, oh = 0;
          // Smoothing is asked for, yet equality must still be exact: these turns move whole
          // pixels and blend none.
          auto* out = static_cast<BYTE*>(RotateBuffer(data.data(), nullptr, SHORT(w), SHORT(h), SHORT(channels),
                                                      c.angle, 1, 0, bottomUp, -1, 0, 0, 0, 255, 255, 255, &ow,
                                                      &oh));
          ASSERT_NE(out, nullptr);
          // FromLayout reverses the bottom-up rows into display order.
          const test::Picture ours = test::FromLayout(out, ow, oh, channels, bottomUp);
          std::free(out);
          EXPECT_EQ(ours.width, expected.width);
          EXPECT_EQ(ours.height, expected.height);
          EXPECT_EQ(ours.pixels, expected.pixels);
        }
}

}  // namespace
}  // namespace docscope
