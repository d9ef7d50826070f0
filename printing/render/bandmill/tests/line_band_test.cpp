// Lines and polygons recorded through the drawing entries are cut at band
// rows; every band layout, and partial bands, must replay the same page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "printing/render/bandmill/tests/drawing_calls.h"
#include "printing/render/bandmill/tests/replay_harness.h"

namespace bandmill::test {


// Solid and dashed polylines with slanted segments, rectangle outlines,
// scan lines, winding and alternate stars, a polygon with several top
// vertices, a long vertical line, pixels, an inverting line and a dash with
// opaque gaps, on a page whose dashes are scaled by 2.
void DrawLinePage(RBPAGEHANDLE* handle, void* device) {
  DrawingCalls d(handle, device);
  RBPHYSPEN solid = d.Pen(0, 0x000000), red = d.Pen(0, 0x0000FF), dash = d.Pen(1, 0x800000),
            dot = d.Pen(2, 0x008000), dashDot = d.Pen(3, 0x000080), dashDotDot = d.Pen(4, 0x404040),
            frame = d.Pen(6, 0x00A0A0), custom = d.Pen(7, 0xA000A0);
  RBPHYSBRUSH grey = d.Brush(0, 0xC0C0C0), hollow = d.Brush(1, 0), hatch = d.Brush(2, 0x0000FF, 3),
              yellow = d.Brush(0, 0x00FFFF);
  d.Polyline({{3, 2}, {60, 140}, {120, 10}, {197, 147}}, &solid);
  d.Polyline({{10, 145}, {190, 5}}, &dash);
  d.Polyline({{5, 40}, {195, 60}}, &dot);
  d.Polyline({{195, 100}, {5, 20}}, &dashDot);  // drawn from its right end
  d.Polyline({{100, 3}, {103, 146}}, &dashDotDot);
  d.Polyline({{20, 30}, {180, 120}}, &frame);
  const std::uint32_t lengths[] = {7, 3, 1, 3};
  const QXPENSTYLE table{14, 4, lengths};
  d.penStyle = &table;
  d.Polyline({{15, 100}, {185, 75}, {150, 140}}, &custom);
  d.penStyle = nullptr;
  d.Rectangle(30, 45, 170, 105, &dash, &hollow);
  d.Rectangle(140, 20, 190, 80, &red, &grey);
  d.Scanline(47, {{10, 60}, {70, 90}}, nullptr, &yellow);
  d.Scanline(52, {{100, 160}}, &red, nullptr);
  d.Polygon({{50, 60}, {80, 140}, {10, 90}, {90, 90}, {20, 140}, {50, 60}}, false, &solid, &hatch);
  d.Polygon({{150, 60}, {180, 140}, {110, 90}, {190, 90}, {120, 140}, {150, 60}}, true, nullptr, &grey);
  d.Polygon({{60, 5}, {75, 40}, {90, 8}, {105, 40}, {120, 5}, {120, 50}, {60, 50}}, false, nullptr, &hatch);
  d.Polyline({{7, 10}, {7, 140}}, &red);  // a vertical line through every band
  for (std::int16_t i = 0; i < 20; ++i) d.Pixel(static_cast<std::int16_t>(160 + i), static_cast<std::int16_t>(i * 7), 0xFF00FF);
  RBPHYSPEN white = d.Pen(0, 0xFFFFFF);
  d.mode.Rop2 = 7;  // XOR pen: white inverts
  d.Polyline({{0, 75}, {199, 78}}, &white);
  d.mode.Rop2 = 13;
  d.mode.bkMode = 2;
  d.mode.bkColor = 0x00C000;
  d.Polyline({{12, 120}, {170, 146}}, &dash);
}

namespace {

constexpr std::uint16_t kWidth = kLinePageWidth, kHeight = kLinePageHeight;

struct Layout {
  std::uint16_t bands, bandHeight, lastBandHeight;
};

TEST(LineBands, BandLayoutsAndPartialBandsReplayTheSamePage) {
  const Layout layouts[] = {{1, 150, 150}, {3, 50, 50}, {7, 22, 18}};
  for (std::uint32_t renderer : {0u, 4u, 10u, 15u}) {
    SCOPED_TRACE(testing::Message() << "renderer " << renderer);
    PageImage reference;
    for (const Layout& l : layouts) {
      SCOPED_TRACE(testing::Message() << "bands " << l.bands);
      PAGESTUFFtag page = MakePage(kWidth, l.bands, l.bandHeight, l.lastBandHeight, 2);
      auto recorded = RecordEntries(page, DrawLinePage, renderer);
      ASSERT_EQ(recorded->closeResult, 0);
      for (int pieces : {1, 3}) {
        std::vector<std::int16_t> results;
        PageImage image = Replay(*recorded, renderer, pieces, nullptr, &results);
        for (std::int16_t r : results) EXPECT_EQ(r, 0);
        if (reference.bits.empty()) {
          reference = image;
          if (const char* dump = std::getenv("BANDMILL_DUMP")) {
            WritePnm(std::string(dump) + "/lines" + std::to_string(renderer) + ".pnm", image, KindOf(renderer),
                     kWidth, kHeight);
          }
          EXPECT_NE(std::count(image.bits.begin(), image.bits.end(), 0xFF), static_cast<long>(image.bits.size()));
        } else {
          EXPECT_TRUE(image == reference) << "pieces " << pieces;
        }
      }
    }
  }
}

}  // namespace
}  // namespace bandmill::test
