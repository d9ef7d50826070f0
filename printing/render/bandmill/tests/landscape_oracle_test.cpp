// A landscape page records each point (x, y) at (H - 1 - y, x): replayed, it
// must be the portrait page of the same calls turned a quarter turn
// clockwise, as netpbm's pamflip turns it, for the calls whose pixels do not
// change with the turn: rectangles, scan lines, axis-aligned lines, dashed
// outlines and pixels (a slanted line's pixels depend on the direction it is
// walked in).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <string>

#include "printing/render/bandmill/tests/drawing_calls.h"
#include "printing/render/bandmill/tests/replay_harness.h"

namespace bandmill::test {
namespace {

constexpr std::uint16_t kWidth = 90, kHeight = 70;

void DrawTurnablePage(RBPAGEHANDLE* handle, void* device, bool colour) {
  DrawingCalls d(handle, device);
  const std::uint32_t red = colour ? 0x0000FF : 0, blue = colour ? 0xFF0000 : 0, green = colour ? 0x00C000 : 0;
  RBPHYSBRUSH r = d.Brush(0, red), b = d.Brush(0, blue), hollow = d.Brush(1, 0);
  RBPHYSPEN pen = d.Pen(0, green), dash = d.Pen(1, blue), dot = d.Pen(2, red);
  d.Rectangle(3, 4, 40, 30, nullptr, &r);
  d.Rectangle(30, 20, 85, 66, &pen, &b);
  d.Rectangle(10, 40, 60, 65, &dash, &hollow);  // a dashed outline continues round its corners
  d.Scanline(8, {{45, 80}, {82, 89}}, nullptr, &b);
  // Scan lines drawn with a pen set no dash phase of their own: a dashed one
  // takes the phase the band's lines before it left, which differs between
  // the two layouts; this one is solid.
  d.Scanline(36, {{2, 50}}, &pen, nullptr);
  d.Polyline({{88, 60}, {3, 60}}, &pen);  // right to left
  d.Polyline({{5, 2}, {88, 2}}, &pen);   // left to right
  d.Polyline({{50, 0}, {50, 69}}, &dot);  // top down
  d.Polyline({{60, 10}, {86, 10}, {86, 35}}, &dash);
  for (std::int16_t i = 0; i < 10; ++i) d.Pixel(static_cast<std::int16_t>(70 + i), static_cast<std::int16_t>(40 + 2 * i), red);
  const QXRECT clip{20, 10, 75, 50};
  d.clip = &clip;
  d.mode.Rop2 = 6;  // invert, clipped
  d.Rectangle(0, 0, 90, 70, nullptr, nullptr);
}

TEST(LandscapeOracle, LandscapePageIsThePortraitPageTurnedClockwise) {
  char dir[] = "/tmp/bandmill-landscape-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  for (std::uint32_t renderer : {0u, 15u}) {
    SCOPED_TRACE(renderer);
    const bool colour = renderer == 15;
    // Portrait: bands across the caller's y; landscape: across its x.
    const PAGESTUFFtag portrait = MakePage(kWidth, 3, 23, 24, 2);
    PAGESTUFFtag landscape = MakePage(kHeight, 3, 30, 30, 2);
    landscape.landscape = 1;
    landscape.pageExtentX = kWidth;
    landscape.pageExtentY = kHeight;
    auto upright = RecordEntries(portrait, [&](RBPAGEHANDLE* h, void* dev) { DrawTurnablePage(h, dev, colour); },
                                 renderer);
    auto turned = RecordEntries(landscape, [&](RBPAGEHANDLE* h, void* dev) { DrawTurnablePage(h, dev, colour); },
                                renderer);
    ASSERT_EQ(upright->closeResult, 0);
    ASSERT_EQ(turned->closeResult, 0);
    const std::string base = std::string(dir) + "/page" + std::to_string(renderer);
    ASSERT_TRUE(WritePnm(base + "-portrait.pnm", Replay(*upright, renderer), KindOf(renderer), kWidth, kHeight));
    ASSERT_TRUE(WritePnm(base + "-landscape.pnm", Replay(*turned, renderer), KindOf(renderer), kHeight, kWidth));
    RunShell("pamflip -cw " + base + "-portrait.pnm > " + base + "-turned.pnm");
    const std::string ae = RunShell("compare -metric AE " + base + "-turned.pnm " + base + "-landscape.pnm null:");
    EXPECT_EQ(ae.substr(0, 1), "0") << ae;
    if (const char* dump = std::getenv("BANDMILL_DUMP")) {
      RunShell("cp " + base + "-portrait.pnm " + base + "-landscape.pnm " + dump);
    }
  }
  RunShell(std::string("rm -rf ") + dir);
}

}  // namespace
}  // namespace bandmill::test
