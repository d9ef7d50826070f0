// Rendered pages judged by ImageMagick against the same rectangles drawn by
// ImageMagick itself.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "printing/render/bandmill/tests/replay_harness.h"

namespace bandmill::test {
namespace {

struct Box {
  std::uint16_t top, left, bottom, right;  // bottom and right exclusive
  std::uint32_t colour;                    // COLORREF
};

std::string Draw(const Box& b) {
  char s[128];
  // ImageMagick takes x before y and includes both corners, hence the - 1: the box {3, 5, 30, 41}
  // becomes 5,3 40,29. Red is the lowest byte of the colour and comes first in the # form.
  std::snprintf(s, sizeof s, " -fill '#%02x%02x%02x' -draw 'rectangle %d,%d %d,%d'", b.colour & 0xFF,
                (b.colour >> 8) & 0xFF, (b.colour >> 16) & 0xFF, b.left, b.top, b.right - 1, b.bottom - 1);
  return s;
}

TEST(RenderOracle, RectanglesMatchImageMagick) {
  // mkdtemp writes the final name over the X's, so this must be a writable array.
  char dir[] = "/tmp/bandmill-oracle-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  // The bands end at rows 25, 50 and 70, so the second box crosses all three. Some boxes overlap,
  // so both sides must draw them in this order.
  const Box boxes[] = {{3, 5, 30, 41, 0x0000FF}, {20, 30, 66, 97, 0x00FF00}, {40, 0, 45, 100, 0xFF0000},
                       {50, 61, 69, 62, 0x000000}, {0, 90, 3, 99, 0xFFFFFF}};
  for (std::uint32_t renderer : {0u, 15u}) {
    SCOPED_TRACE(renderer);
    auto recorded = Record(MakePage(100, 3, 25, 20), [&](PageDrawer& d) {
      for (const Box& b : boxes) {
        // Kind 0 draws black with 0x00 and white with 0xFF; kind 3 paints
        // each colour as a solid brush.
        const bool white = b.colour == 0xFFFFFF;
        if (renderer == 0) {
          d.Rect(b.top, b.left, b.bottom, b.right, white ? 0xFF : 0x00, 0);
        } else {
          // The top byte 0xFF marks the value as a colour; without it the recorder would treat it
          // as a brush id.
          d.Rect(b.top, b.left, b.bottom, b.right, 0xF0, 0xFF000000 | b.colour);
        }
      }
    }, renderer);
    const PageImage image = Replay(*recorded, renderer);
    const std::string base = std::string(dir) + "/page" + std::to_string(renderer);
    ASSERT_TRUE(WritePnm(base + ".pnm", image, KindOf(renderer), 100, 70));
    std::string draw = "convert -size 100x70 xc:white";
    for (const Box& b : boxes) {
      Box c = b;
      if (renderer == 0 && b.colour != 0xFFFFFF) c.colour = 0;
      draw += Draw(c);
    }
    RunShell(draw + " " + base + "-expected.png");
    // compare prints the number of differing pixels on stderr, which RunShell captures too.
    const std::string ae = RunShell("compare -metric AE " + base + ".pnm " + base + "-expected.png null:");
    // Only the first character is judged, as more text may follow the count. An error message or
    // empty output fails as well.
    EXPECT_EQ(ae.substr(0, 1), "0") << ae;
  }
  RunShell(std::string("rm -rf ") + dir);
}

}  // namespace
}  // namespace bandmill::test
