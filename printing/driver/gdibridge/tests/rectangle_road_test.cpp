// The road of a filled rectangle in the recording pass: from the paint and
// blit calls through the output entry and the routing to the band
// renderer's output entry, here a spy, on a page with a 600 dpi black page
// and a 300 dpi colour page of 8-bit palette indices.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/base/byte_order.h"
#include "printing/driver/gdibridge/tests/user_mode_fixture.h"
#include "printing/driver/gdibridge/user_mode/band_planning.h"
#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/drawing/ddi_mapping.h"
#include "printing/driver/gdibridge/user_mode/drawing/output_entry.h"
#include "printing/driver/gdibridge/user_mode/drawing_calls.h"
#include "printing/driver/gdibridge/user_mode/page_palette.h"
#include "printing/plugins/jobwrap/page_scan_entries.h"

namespace gdibridge_test {
namespace {

using namespace gdibridge;

struct OutputCall {
  std::string page;  // "black" or "colour"
  std::int16_t style;
  std::vector<QXPOINT> points;
  std::uint32_t brushColour;
  std::uint32_t textColour;
};
std::vector<OutputCall> g_outputs;
RBPAGEHANDLE g_black{}, g_colour{};
int g_failOutputsLeft = 0;  // the next calls that answer 0

std::int16_t SpyRealize(RBPAGEHANDLE*, void*, std::int16_t style, const void* in, void* out, const void*) {
  if (out == nullptr) return style == 1 ? kPhysicalPenSize : kPhysicalBrushSize;
  if (style == 2) std::memcpy(static_cast<RBPHYSBRUSH*>(out)->logical(), in, sizeof(LOGBRUSH16));
  return 1;
}

std::int16_t SpyOutput(RBPAGEHANDLE* handle, void*, std::int16_t style, std::int16_t count, const QXPOINT* points,
                       RBPHYSPEN*, RBPHYSBRUSH* brush, const DRAWMODE* mode, const QXRECT*, const QXPENSTYLE*,
                       const void*, void*) {
  OutputCall call{handle == &g_black ? "black" : "colour", style, std::vector<QXPOINT>(points, points + count),
                  brush != nullptr ? lumaro::LoadLE32(brush->logical() + 2) : 0xDEADu,
                  mode != nullptr ? mode->TextColor : 0xDEADu};
  g_outputs.push_back(call);
  if (g_failOutputsLeft > 0) return --g_failOutputsLeft, 0;
  return 1;
}

// A clip record of the rectangles, in the packet's little-endian form.
struct Clip {
  std::vector<std::uint8_t> bytes;
  OURCLIPOBJ record;
  explicit Clip(const std::vector<RECTL>& rects) : bytes(4 + 16 * rects.size()) {
    lumaro::StoreLE32(bytes.data(), static_cast<std::uint32_t>(rects.size()));
    for (std::size_t i = 0; i < rects.size(); ++i) {
      const LONG v[4] = {rects[i].left, rects[i].top, rects[i].right, rects[i].bottom};
      for (int k = 0; k < 4; ++k) lumaro::StoreLE32(bytes.data() + 4 + 16 * i + 4 * k, static_cast<std::uint32_t>(v[k]));
    }
    record.rectCount = static_cast<std::uint32_t>(rects.size());
    record.pieces = {bytes.data()};
  }
};

class RectangleRoadTest : public UserModeTest {
 protected:
  void SetUp() override {
    UserModeTest::SetUp();
    g_outputs.clear();
    g_failOutputsLeft = 0;
    ASSERT_TRUE(OpenJob());
    page_ = CurrentDDIPage(job_);
    ASSERT_NE(page_, nullptr);
    ResetPageData(job_);
    DRIVERDATA* data = job_->driverData;
    data->rbProcs.RBOutput = &SpyOutput;
    data->rbProcs.RBRealizeObject = &SpyRealize;
    page_->kPageKind = 0;
    page_->kRecorder = &g_black;
    page_->colorPageKind = 2;
    page_->colorRecorder = &g_colour;
    page_->pageData.pageResolution[0] = page_->pageData.pageResolution[1] = 300;
    page_->pageData.kResolution[0] = page_->pageData.kResolution[1] = 600;
    page_->pageData.colorResolution[0] = page_->pageData.colorResolution[1] = 300;
    data->kColorKind = 1;
    data->colorColorKind = 3;
    data->drawingEnabled = 2;
    data->scanPass = 0;
    data->trackColors = 0;
  }
  void TearDown() override {
    page_->kRecorder = page_->colorRecorder = nullptr;  // the spy's, not the band renderer's
    UserModeTest::TearDown();
  }
  // What the scanning pass found: colour over the area.
  void ColourUnder(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom) {
    PSObject colour;
    colour.left = left, colour.top = top, colour.right = right, colour.bottom = bottom;
    colour.hasColor = colour.isDrawn = 1;
    PSIRegisterObject(page_->pageScanInfo, &colour, job_, &page_->pageData);
  }
  DDIPage* page_ = nullptr;
};

struct Sent {
  std::string page;
  std::uint32_t brushColour;
};

TEST_F(RectangleRoadTest, FillsReachTheirLogicalPagesScaledAndInTheirColours) {
  const std::uint32_t red = GetPaletteIndex(job_, 0x0000FF);
  ColourUnder(200, 0, 300, 100);
  const Sent whiteColour{"colour", 0xFFFFFF}, whiteBlack{"black", 0xFFFFFF};
  struct Case {
    const char* what;
    std::vector<RECTL> clip;
    std::uint32_t colour;
    std::vector<Sent> perRectangle;
  } cases[] = {
      // A black fill on an opaque background first clears its rectangle on
      // both pages, so that nothing drawn before shows through.
      {"black on a black area: the black page, per clip rectangle, scaled", {{10, 20, 30, 40}, {50, 20, 70, 40}},
       0x000000, {whiteColour, whiteBlack, {"black", 0x010000}}},
      {"white: both pages", {{10, 20, 30, 40}}, 0xFFFFFF, {whiteColour, whiteBlack}},
      {"black on a colour area: the colour page's index of 0x010000", {{210, 10, 220, 20}}, 0x000000,
       {whiteColour, whiteBlack, {"colour", 0x11000001}}},
      {"red: its palette index on the colour page", {{210, 10, 220, 20}}, 0x0000FF, {{"colour", red}}},
  };
  for (const Case& c : cases) {
    g_outputs.clear();
    Clip clip(c.clip);
    OURBRUSHOBJ brush;
    brush.kind = kBrushSolid;
    brush.solidColor = c.colour;
    ASSERT_TRUE(UMPaint(job_, &clip.record, &brush, nullptr, 0x0D0D)) << c.what;
    ASSERT_EQ(g_outputs.size(), c.perRectangle.size() * c.clip.size()) << c.what;
    for (std::size_t i = 0; i < g_outputs.size(); ++i) {
      const OutputCall& call = g_outputs[i];
      const Sent& want = c.perRectangle[i % c.perRectangle.size()];
      const RECTL& r = c.clip[i / c.perRectangle.size()];
      EXPECT_EQ(call.page, want.page) << c.what << " " << i;
      EXPECT_EQ(call.brushColour, want.brushColour) << c.what << " " << i;
      EXPECT_EQ(call.style, 6) << c.what;
      const int f = call.page == "black" ? 2 : 1;  // 600 dpi black, 300 dpi page and colour
      ASSERT_EQ(call.points.size(), 2u);
      EXPECT_EQ(call.points[0].x, r.left * f) << c.what;
      EXPECT_EQ(call.points[0].y, r.top * f) << c.what;
      EXPECT_EQ(call.points[1].x, r.right * f) << c.what;
      EXPECT_EQ(call.points[1].y, r.bottom * f) << c.what;
    }
  }
}

TEST_F(RectangleRoadTest, PatternBlitsPaintTheirTargetRectangleWithTheirBrush) {
  const RECTL target{10, 10, 40, 30};
  // Whiteness: a white pattern copy on both pages; blackness: black.
  ASSERT_TRUE(UMBitBlt(job_, nullptr, nullptr, nullptr, &target, nullptr, nullptr, nullptr, nullptr, 0xFFFF, 0));
  ASSERT_EQ(g_outputs.size(), 2u);
  EXPECT_EQ(g_outputs[1].brushColour, 0xFFFFFFu);
  g_outputs.clear();
  ASSERT_TRUE(UMBitBlt(job_, nullptr, nullptr, nullptr, &target, nullptr, nullptr, nullptr, nullptr, 0x0000, 0));
  ASSERT_EQ(g_outputs.size(), 3u);
  EXPECT_EQ(g_outputs[2].page, "black");
  EXPECT_EQ(g_outputs[2].brushColour, 0x010000u);
  EXPECT_EQ(g_outputs[2].points[1].x, 80);
  // A pattern operation without a brush draws nothing; a source copy is not drawn yet.
  g_outputs.clear();
  EXPECT_TRUE(UMBitBlt(job_, nullptr, nullptr, nullptr, &target, nullptr, nullptr, nullptr, nullptr, 0xF0F0, 0));
  EXPECT_FALSE(UMBitBlt(job_, nullptr, nullptr, nullptr, &target, nullptr, nullptr, nullptr, nullptr, 0xCCCC, 0));
  EXPECT_TRUE(g_outputs.empty());
}

TEST_F(RectangleRoadTest, ALogicalPageCoarserThanThePageGetsItsCoordinatesByTheExactRatio) {
  // A 300 dpi black page under a 600 dpi page: halved, not collapsed to 0.
  page_->pageData.pageResolution[0] = page_->pageData.pageResolution[1] = 600;
  page_->pageData.kResolution[0] = page_->pageData.kResolution[1] = 300;
  Clip clip({{10, 20, 31, 41}});
  OURBRUSHOBJ brush;
  brush.solidColor = 0x000000;
  ASSERT_TRUE(UMPaint(job_, &clip.record, &brush, nullptr, 0x0D0D));
  ASSERT_EQ(g_outputs.size(), 3u);
  const OutputCall& black = g_outputs[2];
  EXPECT_EQ(black.page, "black");
  ASSERT_EQ(black.points.size(), 2u);
  EXPECT_EQ(black.points[0].x, 5);
  EXPECT_EQ(black.points[0].y, 10);
  EXPECT_EQ(black.points[1].x, 15);
  EXPECT_EQ(black.points[1].y, 20);
}

TEST_F(RectangleRoadTest, AScanLineIsSentOnceForEveryRowItCovers) {
  struct Case {
    const char* what;
    std::int16_t blackResolution;
    QXPOINT line[3];  // y, then one pair of x
    std::vector<std::int16_t> rows;
    std::int16_t x0, x1;
  } cases[] = {
      {"twice the page's resolution", 600, {{0, 10}, {5, 9}, {0, 0}}, {20, 21}, 10, 18},
      {"one and a half times: row 1 covers rows 1 and 2", 450, {{0, 1}, {4, 6}, {0, 0}}, {1, 2}, 6, 9},
      {"one and a half times: row 2 covers row 3", 450, {{0, 2}, {4, 6}, {0, 0}}, {3}, 6, 9},
      {"half: every row is drawn once", 150, {{0, 21}, {4, 7}, {0, 0}}, {10}, 2, 3},
  };
  LOGBRUSH16 logical{};
  logical.lbStyle = kBrushStyleSolid;
  GOPBRUSH brush;
  ASSERT_NE(RealizeObject(job_, kObjBrush, &logical, &brush, nullptr), 0);
  for (const Case& c : cases) {
    page_->pageData.kResolution[0] = page_->pageData.kResolution[1] = c.blackResolution;
    g_outputs.clear();
    DRAWMODE mode{};
    mode.Rop2 = kRop2CopyPen;
    mode.bkMode = kBkTransparent;
    EXPECT_EQ(Output(job_, kStyleScanLines, 2, c.line, nullptr, &brush, &mode, nullptr, nullptr), 1) << c.what;
    ASSERT_EQ(g_outputs.size(), c.rows.size()) << c.what;
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(g_outputs[i].page, "black") << c.what;
      EXPECT_EQ(g_outputs[i].points[0].y, c.rows[i]) << c.what << " " << i;
      EXPECT_EQ(g_outputs[i].points[1].x, c.x0) << c.what;
      EXPECT_EQ(g_outputs[i].points[1].y, c.x1) << c.what;
    }
  }
  RealizeObject(job_, kObjDeleteBrush, nullptr, &brush, nullptr);
}

TEST_F(RectangleRoadTest, AFailingFirstPassFailsTheCall) {
  // A black fill on an opaque background is drawn white first; that pass
  // fails here, the later one succeeds.
  LOGBRUSH16 logical{};
  logical.lbStyle = kBrushStyleSolid;
  GOPBRUSH brush;
  ASSERT_NE(RealizeObject(job_, kObjBrush, &logical, &brush, nullptr), 0);
  DRAWMODE mode{};
  mode.Rop2 = kRop2CopyPen;
  mode.bkMode = kBkOpaque;
  const QXPOINT corners[2] = {{10, 20}, {30, 40}};
  g_failOutputsLeft = 1;
  EXPECT_EQ(Output(job_, kStyleRectangle, 2, corners, nullptr, &brush, &mode, nullptr, nullptr), 0);
  ASSERT_EQ(g_outputs.size(), 2u) << "the black fill was still drawn";
  EXPECT_EQ(g_outputs[1].brushColour, 0x010000u);
  EXPECT_LT(job_->drawError, 0);
  RealizeObject(job_, kObjDeleteBrush, nullptr, &brush, nullptr);
}

}  // namespace
}  // namespace gdibridge_test
