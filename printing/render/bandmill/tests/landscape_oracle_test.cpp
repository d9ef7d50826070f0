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

#include "printing/printcore/qxbitmap.h"
#include "printing/render/bandmill/tests/dib_fixture.h"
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

// Images whose pixels do not change with the turn: a mono and a three-plane
// bitmap through RBBitBlt and a DIB at 1:1, each near a different corner so
// that a turn the wrong way moves them. The colour ones only where no
// dither (whose phase is the device's) draws them.
void DrawTurnableImages(RBPAGEHANDLE* handle, void* device, bool colour) {
  DRAWMODE mode{};
  mode.Rop2 = 13, mode.bkMode = 2, mode.TextColor = 0x000000, mode.bkColor = 0xFFFFFF;
  std::vector<std::uint8_t> mono(3 * 19);
  for (int r = 0; r < 19; ++r) {
    for (int i = 0; i < 3; ++i) mono[3 * r + i] = static_cast<std::uint8_t>((0xE1 >> (r % 5)) ^ (i * 0x35 + r * 3));
  }
  QXBITMAP m{};
  m.bmWidth = 21, m.bmHeight = 19, m.bmWidthBytes = 3, m.bmPlanes = 1, m.bmBitsPixel = 1, m.bmBits = mono.data();
  EXPECT_EQ(RBBitBlt(handle, device, 4, 3, &m, 2, 1, 17, 18, 0x00CC0020, nullptr, &mode), 1);
  if (!colour) return;
  std::vector<std::uint8_t> planes(3 * 11 * 13);
  for (std::size_t i = 0; i < planes.size(); ++i) planes[i] = static_cast<std::uint8_t>(i * 7 + i / 11);
  QXBITMAP p{};
  p.bmWidth = 11, p.bmHeight = 13, p.bmWidthBytes = 11, p.bmPlanes = 3, p.bmBitsPixel = 8, p.bmBits = planes.data();
  EXPECT_EQ(RBBitBlt(handle, device, 70, 5, &p, 1, 0, 10, 13, 0x00CC0020, nullptr, &mode), 1);
  const Dib dib = MakeDib(29, 17, 24, [](int x, int y) {
    return static_cast<std::uint32_t>(((x * 37 + y * 11) & 0xFF) | 1) | static_cast<std::uint32_t>(((x * 5) ^ (y * 29)) & 0xFF) << 8 |
           static_cast<std::uint32_t>(((x + y * 3) * 7) & 0xFF) << 16;
  });
  // It answers the rows of the source as recorded: the image's columns on
  // a landscape page.
  EXPECT_GT(RBStretchDIBits(handle, device, 0, 40, 48, 29, 17, 0, 0, 29, 17, dib.bits.data(), dib.header(), nullptr,
                            0x00CC0020, nullptr, &mode, nullptr, 65528, 0, nullptr),
            0);
}

TEST(LandscapeOracle, LandscapeImagesAreThePortraitImagesTurnedClockwise) {
  char dir[] = "/tmp/bandmill-landscape-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  // Kind 2 maps to a palette of 3-3-2 levels.
  std::vector<std::uint8_t> palette(1024, 0);
  for (int i = 0; i < 256; ++i) {
    palette[4 * i] = static_cast<std::uint8_t>(i & 0xE0), palette[4 * i + 1] = static_cast<std::uint8_t>((i << 3) & 0xE0);
    palette[4 * i + 2] = static_cast<std::uint8_t>((i << 6) & 0xC0);
  }
  for (std::uint32_t renderer : {0u, 10u, 15u}) {
    SCOPED_TRACE(renderer);
    const bool colour = renderer != 0;
    const void* map = renderer == 10 ? palette.data() : nullptr;
    const PAGESTUFFtag portrait = MakePage(kWidth, 3, 23, 24, 2);
    PAGESTUFFtag landscape = MakePage(kHeight, 4, 25, 15, 2);
    landscape.landscape = 1;
    landscape.pageExtentX = kWidth;
    landscape.pageExtentY = kHeight;
    auto draw = [&](RBPAGEHANDLE* h, void* dev) { DrawTurnableImages(h, dev, colour); };
    auto upright = RecordEntries(portrait, draw, renderer);
    auto turned = RecordEntries(landscape, draw, renderer);
    ASSERT_EQ(upright->closeResult, 0);
    ASSERT_EQ(turned->closeResult, 0);
    const std::string base = std::string(dir) + "/images" + std::to_string(renderer);
    ASSERT_TRUE(WritePnm(base + "-portrait.pnm", Replay(*upright, renderer, 1, map), KindOf(renderer), kWidth, kHeight));
    ASSERT_TRUE(WritePnm(base + "-landscape.pnm", Replay(*turned, renderer, 2, map), KindOf(renderer), kHeight, kWidth));
    RunShell("pamflip -cw " + base + "-portrait.pnm > " + base + "-turned.pnm");
    // The page is not blank: the turn is judged on the images.
    EXPECT_NE(RunShell("pamsumm -max -brief " + base + "-portrait.pnm").substr(0, 1),
              RunShell("pamsumm -min -brief " + base + "-portrait.pnm").substr(0, 1));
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
