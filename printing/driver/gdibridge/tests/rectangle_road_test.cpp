// The road of a filled rectangle in the recording pass: from the paint and
// blit calls through the output entry and the routing to the band
// renderer's output entry, here a spy, on a page with a 600 dpi black page
// and a 300 dpi colour page of 8-bit palette indices; and the realisation of
// its pens and brushes, patterns included, with the object cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/byte_order.h"
#include "printing/driver/gdibridge/tests/spy_pages.h"
#include "printing/driver/gdibridge/tests/user_mode_fixture.h"
#include "printing/driver/gdibridge/user_mode/band_planning.h"
#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/drawing/ddi_mapping.h"
#include "printing/driver/gdibridge/user_mode/drawing/dib_cache.h"
#include "printing/driver/gdibridge/user_mode/drawing/output_entry.h"
#include "printing/driver/gdibridge/user_mode/drawing/pattern_bitmaps.h"
#include "printing/driver/gdibridge/user_mode/drawing/surface_fixes.h"
#include "printing/driver/gdibridge/packets/packet_layout.h"
#include "printing/driver/gdibridge/user_mode/drawing/point_counts.h"
#include "printing/driver/gdibridge/user_mode/drawing_calls.h"
#include "printing/driver/gdibridge/user_mode/page_palette.h"
#include "printing/plugins/jobwrap/page_scan_entries.h"

namespace gdibridge_test {
namespace {

using namespace gdibridge;

// One call that reached SpyOutput, copied by value so that a test can look at it after the brush,
// mode and points behind it are gone. Where the call came without a brush or without a drawing
// mode, the matching colour holds 0xDEAD, which none of the tests expects as a colour.
struct OutputCall {
  std::string page;  // "black" or "colour"
  std::int16_t style;
  std::vector<QXPOINT> points;
  std::uint32_t brushColour;
  std::uint32_t textColour;
  std::int16_t rop2 = 0;
  bool withPen = false, withBrush = false, opaque = false, dashed = false;
};
// Calls in the order they were sent, whichever page they went to. Several tests pick an entry by
// position: a black fill on an opaque background sends white to the colour page, white to the
// black page and then the fill, so the fill is entry 2.
std::vector<OutputCall> g_outputs;
RBPAGEHANDLE g_black{}, g_colour{};
// SpyOutput counts this down by one per call. A failed call is still recorded in g_outputs, so a
// test sees what was tried as well as what succeeded.
int g_failOutputsLeft = 0;  // the next calls that answer 0

// What the band renderer was asked to realise, and which of its objects live.
struct Realised {
  // Follows the style given to SpyRealize: 1 for a pen, 2 for a brush. Deletions have negative
  // styles and are not recorded here.
  std::int16_t style;
  std::uint32_t colour;               // the pen's, or the brush's lbColor
  std::uint16_t brushStyle;
  std::vector<std::uint8_t> pattern;  // a pattern brush's bits
};
std::vector<Realised> g_realised;
// Addresses of the physical objects made and not yet deleted. Its size is how the cache tests
// count what is kept alive, and an empty set at the end shows that nothing was left behind.
std::set<const void*> g_live;
int g_badDeletes = 0;

// Plays three parts. A negative style deletes the object at `out`, a null `out` asks for the size
// a physical pen or brush needs, and anything else realises the object and notes it in g_realised
// and g_live.
std::int16_t SpyRealize(RBPAGEHANDLE*, void*, std::int16_t style, const void* in, void* out, const void*) {
  if (style < 0) {
    // The erase finds nothing when the object was never realised or was already deleted, so one
    // counter catches both a foreign and a double deletion.
    if (g_live.erase(out) != 1) ++g_badDeletes;
    return 1;
  }
  if (out == nullptr) return style == 1 ? kPhysicalPenSize : kPhysicalBrushSize;
  Realised r{style, 0, 0, {}};
  if (style == 1) r.colour = static_cast<const tagLOGPEN*>(in)->lopnColor;
  if (style == 2) {
    const auto* brush = static_cast<const RBLOGBRUSH*>(in);
    // The logical brush is copied into the physical one because SpyOutput gets only the physical
    // brush and reads its colour back from there. Without this copy the brushColour checks would
    // have nothing to compare.
    std::memcpy(static_cast<RBPHYSBRUSH*>(out)->logical(), &brush->logical, sizeof(LOGBRUSH16));
    r.colour = brush->logical.lbColor;
    r.brushStyle = brush->logical.lbStyle;
    if (brush->pattern != nullptr) {
      const auto* bits = static_cast<const std::uint8_t*>(brush->pattern->bmBits);
      // The bits are copied as they stand at this moment, so a test can tell the pattern handed
      // over for one page from the brush's own copy, which must stay unchanged.
      r.pattern.assign(bits, bits + PatternBitmap::SizeOf(*brush->pattern));
    }
  }
  g_realised.push_back(r);
  g_live.insert(out);
  return 1;
}

// Takes the place of the band renderer's output entry: notes the call and answers 1, or 0 while
// g_failOutputsLeft is above zero. It draws nothing.
std::int16_t SpyOutput(RBPAGEHANDLE* handle, void*, std::int16_t style, std::int16_t count, const QXPOINT* points,
                       RBPHYSPEN* pen, RBPHYSBRUSH* brush, const DRAWMODE* mode, const QXRECT*,
                       const QXPENSTYLE* penStyle, const void* counts, void*) {
  // The page is told by the address of the handle, not by what it holds: the address of g_black
  // means black, any other is taken for colour. The number of points comes from PointsOf, since
  // for polygons `count` is the number of polygons: 2 polygons with counts 3 and 2 give 5 points.
  OutputCall call{handle == &g_black ? "black" : "colour", style,
                  std::vector<QXPOINT>(points, points + PointsOf(counts, count)),
                  brush != nullptr ? lumaro::LoadLE32(brush->logical() + 2) : 0xDEADu,
                  mode != nullptr ? mode->TextColor : 0xDEADu};
  call.rop2 = mode != nullptr ? mode->Rop2 : 0;
  call.withPen = pen != nullptr, call.withBrush = brush != nullptr;
  call.opaque = mode != nullptr && mode->bkMode == kBkOpaque;
  call.dashed = penStyle != nullptr;
  g_outputs.push_back(call);
  // The comma first lowers the counter and then returns 0. The call was pushed above, so failures
  // stay in the record.
  if (g_failOutputsLeft > 0) return --g_failOutputsLeft, 0;
  return 1;
}

// One call that reached SpyStretchDIBits. The target place and size are in the dots of the page
// named, so on a 600 dpi black page under a 300 dpi page they are twice what the caller gave.
struct ImageCall {
  std::string page;
  std::int16_t x, y, width, height, sourceY, sourceHeight;
  // Kept as the address that was passed, which lets a test tell whether the caller's own header
  // went through or a rebuilt one did. The colour table is copied separately into `table`.
  const BITMAPINFOHEADER* header;
  // Each entry is read as a little-endian number from blue, green, red and a spare byte, so blue
  // is the lowest byte: pure red reads 0xFF0000 here, the reverse of the 0x0000FF used for brush
  // colours.
  std::vector<std::uint32_t> table;  // the header's first 32 entries as sent
  std::uint32_t synthesis;
  void* synthesisState;
  std::vector<std::uint8_t> firstBytes;  // of each row of an 8-bit image, bottom row first
  std::int16_t sourceX = 0, sourceWidth = 0;
  std::uint32_t rop = 0;
  std::vector<std::uint8_t> bits;  // of a 24-bit image, as sent
};
std::vector<ImageCall> g_images;

// Takes the place of the band renderer's image entry. It copies out of the header and the bits
// what the tests compare, and draws nothing.
std::int16_t SpyStretchDIBits(RBPAGEHANDLE* handle, void*, std::int16_t, std::int16_t x, std::int16_t y,
                              std::int16_t width, std::int16_t height, std::int16_t sourceX, std::int16_t sourceY,
                              std::int16_t sourceWidth, std::int16_t sourceHeight, const void* bits,
                              const BITMAPINFOHEADER* info, const void*, std::uint32_t rop, RBPHYSBRUSH*,
                              const DRAWMODE*, const QXRECT*, std::uint32_t, std::uint32_t synthesis,
                              ResSynState* state) {
  ImageCall call{handle == &g_black ? "black" : "colour", x, y, width, height, sourceY, sourceHeight, info, {},
                 synthesis, state, {}, 0, 0, 0, {}};
  call.sourceX = sourceX, call.sourceWidth = sourceWidth, call.rop = rop;
  if (info->biBitCount == 24 && info->biCompression == 0) {
    const auto* b = static_cast<const std::uint8_t*>(bits);
    // Rows are padded to 4 bytes. For 12 pixels of 24 bits that is (288 + 31) / 32 * 4 = 36 bytes
    // a row. Only uncompressed images come here, as the length of others does not follow from
    // their width and height.
    call.bits.assign(b, b + static_cast<std::size_t>((info->biWidth * 24 + 31) / 32 * 4) * info->biHeight);
  }
  // One byte a row is enough to recognise the row, because SendBand writes its mark into the first
  // pixel of each.
  if (info->biBitCount == 8 && info->biCompression == 0)
    for (std::int32_t row = 0; row < info->biHeight; ++row)
      call.firstBytes.push_back(static_cast<const std::uint8_t*>(bits)[static_cast<std::size_t>(row) *
                                                                        ((info->biWidth * 8 + 31) / 32 * 4)]);
  if (info->biBitCount <= 8) {
    const auto* table = reinterpret_cast<const std::uint8_t*>(info) + info->biSize;
    // Stops at the number of colours the depth can have, so a 1-bit image has 2 entries read and
    // not 32. The table starts biSize bytes after the start of the header.
    for (std::uint32_t i = 0; i < 32u && i < (1u << info->biBitCount); ++i)
      call.table.push_back(lumaro::LoadLE32(table + 4 * i));
  }
  g_images.push_back(call);
  // Answers the source rows as taken in full. This number comes back as the result of
  // StretchDIBitsWin16 in the clamping test, where a cut source of 4 rows gives 4.
  return sourceHeight;
}

// A clip record of the rectangles, in the packet's little-endian form.
struct Clip {
  // Four bytes of count, then 16 bytes a rectangle: left, top, right, bottom. Two rectangles take
  // 4 + 32 = 36 bytes. `record` points into this vector, so the Clip has to outlive the calls that
  // are given its record.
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

// Opens a job whose page records on two spy handles, and routes the renderer's output, realise and
// image entries to the spies above. Tests make driver calls on job_ and then read the global
// records; page_ is open to them for changing resolutions and page state.
class RectangleRoadTest : public UserModeTest {
 protected:
  void SetUp() override {
    UserModeTest::SetUp();
    // The records are globals and outlive a test, so each test starts by emptying them; otherwise
    // the exact counts would include calls of the test before.
    g_outputs.clear();
    g_failOutputsLeft = 0;
    g_realised.clear();
    g_live.clear();
    g_badDeletes = 0;
    ASSERT_TRUE(OpenJob());
    // The handles' addresses are what the spies tell the two pages apart by, so the page has to be
    // given these very variables.
    page_ = RecordOnSpyPages(job_, &g_black, &g_colour);
    ASSERT_NE(page_, nullptr);
    DRIVERDATA* data = job_->driverData;
    // Only these three entries are replaced, and only after the job is open, because the table
    // belongs to the job's driver data.
    data->rbProcs.RBOutput = &SpyOutput;
    data->rbProcs.RBRealizeObject = &SpyRealize;
    data->rbProcs.RBStretchDIBits = &SpyStretchDIBits;
    g_images.clear();
  }
  void TearDown() override {
    page_->kRecorder = page_->colorRecorder = nullptr;  // the spy's, not the band renderer's
    UserModeTest::TearDown();
  }
  // What the scanning pass found: colour over the area.
  void ColourUnder(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom) {
    // Registers the object in the page's scan information, which the routing consults: drawing
    // inside it goes to the colour page, while a black fill outside it stays on the black page. It
    // has to be called before the drawing it is to affect.
    PSObject colour;
    colour.left = left, colour.top = top, colour.right = right, colour.bottom = bottom;
    colour.hasColor = colour.isDrawn = 1;
    PSIRegisterObject(page_->pageScanInfo, &colour, job_, &page_->pageData);
  }
  DDIPage* page_ = nullptr;
};

// One expected output: the page it goes to and the colour of its brush. The rectangle is not
// repeated here, as the test works it out from the clip.
struct Sent {
  std::string page;
  std::uint32_t brushColour;
};

// Checks number, order, page, colour and scaled corners of the outputs of UMPaint. The mix 0x0D0D
// is the copy-pen operation for foreground and background alike, so the brush simply replaces what
// is there.
TEST_F(RectangleRoadTest, FillsReachTheirLogicalPagesScaledAndInTheirColours) {
  const std::uint32_t red = GetPaletteIndex(job_, 0x0000FF);
  // The cases at x 210 to 220 lie inside this area and those at x 10 to 70 outside it, which is
  // the only difference between the two black cases.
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
    // The whole sequence is repeated for each clip rectangle. The first case has 3 outputs for
    // each of 2 rectangles, 6 in all; output 4 is compared with entry 4 % 3 = 1, white on the
    // black page, and with rectangle 4 / 3 = 1, the one at x 50.
    ASSERT_EQ(g_outputs.size(), c.perRectangle.size() * c.clip.size()) << c.what;
    for (std::size_t i = 0; i < g_outputs.size(); ++i) {
      const OutputCall& call = g_outputs[i];
      const Sent& want = c.perRectangle[i % c.perRectangle.size()];
      const RECTL& r = c.clip[i / c.perRectangle.size()];
      EXPECT_EQ(call.page, want.page) << c.what << " " << i;
      EXPECT_EQ(call.brushColour, want.brushColour) << c.what << " " << i;
      EXPECT_EQ(call.style, 6) << c.what;
      // The corner (10, 20) is expected as (20, 40) on the black page and unchanged on the colour
      // page.
      const int f = call.page == "black" ? 2 : 1;  // 600 dpi black, 300 dpi page and colour
      ASSERT_EQ(call.points.size(), 2u);
      EXPECT_EQ(call.points[0].x, r.left * f) << c.what;
      EXPECT_EQ(call.points[0].y, r.top * f) << c.what;
      EXPECT_EQ(call.points[1].x, r.right * f) << c.what;
      EXPECT_EQ(call.points[1].y, r.bottom * f) << c.what;
    }
  }
}

// Blits without a source surface. Whiteness and blackness bring their own colour and so need no
// brush, which is why the brush argument can be null in the first two calls and they still draw.
TEST_F(RectangleRoadTest, PatternBlitsPaintTheirTargetRectangleWithTheirBrush) {
  const RECTL target{10, 10, 40, 30};
  // Whiteness: a white pattern copy on both pages; blackness: black.
  ASSERT_TRUE(UMBitBlt(job_, nullptr, nullptr, nullptr, &target, nullptr, nullptr, nullptr, nullptr, 0xFFFF, 0));
  // White needs one output per page. Blackness below needs three, as it goes the way of a black
  // fill: both pages cleared to white, then black on the black page.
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
  // The two calls draw nothing but answer differently: a pattern copy with no brush counts as
  // done, while a source copy with no source surface is refused.
  EXPECT_TRUE(UMBitBlt(job_, nullptr, nullptr, nullptr, &target, nullptr, nullptr, nullptr, nullptr, 0xF0F0, 0));
  EXPECT_FALSE(UMBitBlt(job_, nullptr, nullptr, nullptr, &target, nullptr, nullptr, nullptr, nullptr, 0xCCCC, 0));
  EXPECT_TRUE(g_outputs.empty());
}

// The corners are scaled by 300 / 600 and rounded down: 31 becomes 15 and 41 becomes 20. A
// whole-number factor of 300 / 600 would be 0 and put every corner at the origin.
TEST_F(RectangleRoadTest, ALogicalPageCoarserThanThePageGetsItsCoordinatesByTheExactRatio) {
  // A 300 dpi black page under a 600 dpi page: halved, not collapsed to 0.
  page_->pageData.pageResolution[0] = page_->pageData.pageResolution[1] = 600;
  page_->pageData.kResolution[0] = page_->pageData.kResolution[1] = 300;
  Clip clip({{10, 20, 31, 41}});
  OURBRUSHOBJ brush;
  brush.solidColor = 0x000000;
  ASSERT_TRUE(UMPaint(job_, &clip.record, &brush, nullptr, 0x0D0D));
  ASSERT_EQ(g_outputs.size(), 3u);
  // The fill itself is the third output, after the two white clears of an opaque black fill.
  const OutputCall& black = g_outputs[2];
  EXPECT_EQ(black.page, "black");
  ASSERT_EQ(black.points.size(), 2u);
  EXPECT_EQ(black.points[0].x, 5);
  EXPECT_EQ(black.points[0].y, 10);
  EXPECT_EQ(black.points[1].x, 15);
  EXPECT_EQ(black.points[1].y, 20);
}

// A row y at ratio r covers the rows from y * r up to, not including, (y + 1) * r, both rounded
// down. At 1.5, row 1 runs from 1 to 3 and gives rows 1 and 2; row 2 runs from 3 to 4 and gives
// row 3. So neighbouring rows neither overlap nor leave a gap.
TEST_F(RectangleRoadTest, AScanLineIsSentOnceForEveryRowItCovers) {
  struct Case {
    const char* what;
    std::int16_t blackResolution;
    // The row number sits in the y of the first point, and the second point holds the left and
    // right x as its x and y. Only these two are counted in the call; the third entry is not part
    // of the line.
    QXPOINT line[3];  // y, then one pair of x
    std::vector<std::int16_t> rows;
    std::int16_t x0, x1;
  } cases[] = {
      {"twice the page's resolution", 600, {{0, 10}, {5, 9}, {0, 0}}, {20, 21}, 10, 18},
      {"one and a half times: row 1 covers rows 1 and 2", 450, {{0, 1}, {4, 6}, {0, 0}}, {1, 2}, 6, 9},
      {"one and a half times: row 2 covers row 3", 450, {{0, 2}, {4, 6}, {0, 0}}, {3}, 6, 9},
      {"half: every row is drawn once", 150, {{0, 21}, {4, 7}, {0, 0}}, {10}, 2, 3},
  };
  RBLOGBRUSH logical{};
  logical.logical.lbStyle = kBrushStyleSolid;
  GOPBRUSH brush;
  ASSERT_NE(RealizeObject(job_, kObjBrush, &logical, &brush, nullptr), 0);
  for (const Case& c : cases) {
    page_->pageData.kResolution[0] = page_->pageData.kResolution[1] = c.blackResolution;
    g_outputs.clear();
    DRAWMODE mode{};
    mode.Rop2 = kRop2CopyPen;
    // Transparent, so that the white clearing before a black fill stays away and the outputs are
    // just the rows of the line.
    mode.bkMode = kBkTransparent;
    EXPECT_EQ(Output(job_, kStyleScanLines, 2, c.line, nullptr, &brush, &mode, nullptr, nullptr), 1) << c.what;
    ASSERT_EQ(g_outputs.size(), c.rows.size()) << c.what;
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(g_outputs[i].page, "black") << c.what;
      EXPECT_EQ(g_outputs[i].points[0].y, c.rows[i]) << c.what << " " << i;
      // The x pair is scaled like any x although its right end travels in the y member. At 1.5
      // times, 4 and 6 become 6 and 9.
      EXPECT_EQ(g_outputs[i].points[1].x, c.x0) << c.what;
      EXPECT_EQ(g_outputs[i].points[1].y, c.x1) << c.what;
    }
  }
  RealizeObject(job_, kObjDeleteBrush, nullptr, &brush, nullptr);
}

// Shows that an error in an early pass is not hidden by a later success: the answer is 0 and the
// job's drawError is negative, although the last output succeeded.
TEST_F(RectangleRoadTest, AFailingFirstPassFailsTheCall) {
  // A black fill on an opaque background is drawn white first; that pass
  // fails here, the later one succeeds.
  RBLOGBRUSH logical{};
  logical.logical.lbStyle = kBrushStyleSolid;
  GOPBRUSH brush;
  ASSERT_NE(RealizeObject(job_, kObjBrush, &logical, &brush, nullptr), 0);
  DRAWMODE mode{};
  mode.Rop2 = kRop2CopyPen;
  mode.bkMode = kBkOpaque;
  const QXPOINT corners[2] = {{10, 20}, {30, 40}};
  g_failOutputsLeft = 1;
  EXPECT_EQ(Output(job_, kStyleRectangle, 2, corners, nullptr, &brush, &mode, nullptr, nullptr), 0);
  // The same fill makes three outputs when nothing fails. Here the clearing ends with its failed
  // first output, the white one for the other page is not sent, and the black fill follows as the
  // second call.
  ASSERT_EQ(g_outputs.size(), 2u) << "the black fill was still drawn";
  EXPECT_EQ(g_outputs[1].brushColour, 0x010000u);
  EXPECT_LT(job_->drawError, 0);
  RealizeObject(job_, kObjDeleteBrush, nullptr, &brush, nullptr);
}

// Makes a realised solid brush. The caller owns it and hands it back with kObjDeleteBrush, which
// moves it and its physical objects into the object cache instead of freeing them at once.
GOPBRUSH SolidBrush(DeviceContext* job, std::uint32_t colour) {
  RBLOGBRUSH logical{};
  logical.logical.lbStyle = kBrushStyleSolid;
  logical.logical.lbColor = colour;
  GOPBRUSH brush;
  EXPECT_EQ(RealizeObject(job, kObjBrush, &logical, &brush, nullptr), kBrushRealised);
  return brush;
}

// The pen counterpart of SolidBrush, handed back with kObjDeletePen. Success is told differently
// for the two: a pen answers the size of its physical object, a brush answers kBrushRealised.
GOPPEN Pen(DeviceContext* job, std::uint32_t style, std::int32_t width, std::uint32_t colour) {
  tagLOGPEN logical{style, width, 0, colour};
  GOPPEN pen;
  EXPECT_EQ(RealizeObject(job, kObjPen, &logical, &pen, nullptr), kPhysicalObjectSize);
  return pen;
}

// Releasing an object puts it into the cache with its realisations, so g_live counts what the
// cache holds. Fifty-one brushes and eleven pens are released to go one past each limit.
TEST_F(RectangleRoadTest, TheObjectCacheKeepsFiftyBrushesAndTenPensWithTheirRealisations) {
  for (std::uint32_t i = 0; i < 51; ++i) {
    GOPBRUSH brush = SolidBrush(job_, 0x100 + i);
    ASSERT_NE(CreateRBBrush(&g_black, job_, 0, 1, &brush), nullptr);
    RealizeObject(job_, kObjDeleteBrush, nullptr, &brush, nullptr);
  }
  EXPECT_EQ(g_live.size(), 50u) << "the 51st evicted the oldest";
  // Colour 0x101 is the second brush made and still in the cache; 0x100 was the first and fell out
  // when the 51st came in. Both requests succeed, but only the first comes with a physical object
  // ready.
  GOPBRUSH again = SolidBrush(job_, 0x101);
  EXPECT_NE(again.realisations[1], nullptr) << "taken from the cache with its realisation";
  GOPBRUSH evicted = SolidBrush(job_, 0x100);
  EXPECT_EQ(evicted.realisations[1], nullptr);

  for (std::uint32_t i = 0; i < 11; ++i) {
    GOPPEN pen = Pen(job_, 0, 1, 0x200 + i);
    ASSERT_NE(CreateRBPen(&g_black, job_, 0, 1, &pen), nullptr);
    RealizeObject(job_, kObjDeletePen, nullptr, &pen, nullptr);
  }
  // Fifty brush realisations and ten pen realisations are 60, the value of 51 + 10 - 1. The one
  // now held by `again` has left the cache but still lives, so it is counted; `evicted` has no
  // physical object.
  EXPECT_EQ(g_live.size(), 51u + 10u - 1u) << "the 11th pen evicted the oldest; one brush was taken out";
  // The two brushes are outside the cache here and survive this call. Releasing them puts them
  // back into it, so the cache has to be emptied a second time before g_live can be empty.
  DeleteObjectCache(job_);
  for (GOPBRUSH* b : {&again, &evicted}) RealizeObject(job_, kObjDeleteBrush, nullptr, b, nullptr);
  DeleteObjectCache(job_);
  EXPECT_TRUE(g_live.empty());
  EXPECT_EQ(g_badDeletes, 0);
}

// First the changes made to the logical object when it is realised, then the colour that the
// physical pen gets, which depends on the page and the imaging mode.
TEST_F(RectangleRoadTest, PensAndBrushesAreRealisedByTheirRules) {
  RBLOGBRUSH hatch{};
  hatch.logical.lbStyle = kBrushStyleHatched;
  hatch.logical.lbColor = 0x123456;
  hatch.logical.lbHatch = 7;
  GOPBRUSH brush;
  ASSERT_EQ(RealizeObject(job_, kObjBrush, &hatch, &brush, nullptr), kBrushRealised);
  EXPECT_EQ(brush.logical.lbStyle, kBrushStyleSolid) << "hatch 7 is a solid brush of its colour";
  EXPECT_EQ(std::uint32_t{brush.logical.lbColor}, 0x123456u);

  const struct {
    const char* what;
    std::uint32_t style;
    std::int32_t width;
    std::uint32_t wantStyle;
    std::int32_t wantWidth;
  } pens[] = {{"inside frame of width 1: solid", kPenStyleInsideFrame, 1, 0, 1},
              {"inside frame of width 3 stays", kPenStyleInsideFrame, 3, kPenStyleInsideFrame, 3},
              {"a negative width: a null pen", 0, -1, kPenStyleNull, 0}};
  for (const auto& c : pens) {
    GOPPEN pen = Pen(job_, c.style, c.width, 0);
    EXPECT_EQ(pen.logical.lopnStyle, c.wantStyle) << c.what;
    EXPECT_EQ(pen.logical.lopnWidthX, c.wantWidth) << c.what;
  }

  GOPPEN black = Pen(job_, 0, 1, 0x000000);
  // One black pen is realised three times, with the page and the two numbers of the call varied.
  // The results are read from g_realised in the order of these calls, so the order must match the
  // checks below.
  ASSERT_NE(CreateRBPen(&g_black, job_, 0, 3, &black), nullptr);
  ASSERT_NE(CreateRBPen(&g_colour, job_, 2, 2, &black), nullptr);
  ASSERT_NE(CreateRBPen(&g_colour, job_, 1, 1, &black), nullptr);
  ASSERT_EQ(g_realised.size(), 3u);
  EXPECT_EQ(g_realised[0].colour, 0xFFFFFFu) << "white in imaging mode 3";
  EXPECT_EQ(g_realised[1].colour, GetUsedPaletteIndex(job_, 0x010000)) << "the palette index of 0x010000";
  EXPECT_EQ(g_realised[2].colour, 0x010000u) << "0x010000 elsewhere";
}

// A pattern of three 8-bit planes, 8 x 8, rows of 8 bytes per plane: pixel
// (0, 0) black, (1, 0) red, the rest white.
std::vector<std::uint8_t> ColourPattern() {
  // 8 rows of 3 planes of 8 bytes are 192 bytes. Plane k of row 0 starts at byte 8 * k, so pixel
  // (x, 0) has its red, green and blue at x, 8 + x and 16 + x.
  std::vector<std::uint8_t> bits(8 * 3 * 8, 255);
  for (int k = 0; k < 3; ++k) bits[static_cast<std::size_t>(k) * 8] = 0;
  bits[1] = 255, bits[8 + 1] = 0, bits[16 + 1] = 0;
  return bits;
}

// `widthBytes` is the length of one row of one plane, not of all planes together. The descriptor
// only points into `bits`, which must stay alive and keep its size while the descriptor is used.
QXBITMAP Descriptor(std::vector<std::uint8_t>& bits, std::uint16_t widthBytes, std::uint8_t planes,
                    std::uint8_t bitsPixel) {
  QXBITMAP d{};
  d.bmWidth = 8, d.bmHeight = 8, d.bmWidthBytes = widthBytes, d.bmPlanes = planes, d.bmBitsPixel = bitsPixel;
  d.bmBits = bits.data();
  return d;
}

// The logical pattern brush of ColourPattern().
struct ColourPatternBrush {
  // Declared before the descriptor, which is initialised from it; members are built in the order
  // of their declaration.
  std::vector<std::uint8_t> bits = ColourPattern();
  QXBITMAP descriptor = Descriptor(bits, 8, 3, 8);
  RBLOGBRUSH in{};
  ColourPatternBrush() {
    in.logical.lbStyle = kBrushStylePattern;
    in.pattern = &descriptor;
  }
  // `in` points to this object's descriptor, and that points to this object's bits. A copy would
  // go on pointing into the object it was copied from.
  ColourPatternBrush(const ColourPatternBrush&) = delete;
};

// One colour pattern is realised in three variants, then patterns of other layouts are converted,
// and last two that are refused. The first brush is changed after it was realised, to show that it
// does not read the caller's bits again.
TEST_F(RectangleRoadTest, PatternBrushesAreConvertedAndRealisedInThePagesColours) {
  ColourPatternBrush colourBrush;
  RBLOGBRUSH& in = colourBrush.in;
  std::vector<std::uint8_t>& colour = colourBrush.bits;
  GOPBRUSH brush;
  ASSERT_EQ(RealizeObject(job_, kObjBrush, &in, &brush, nullptr), kBrushRealised);
  EXPECT_EQ(brush.colour, 1u);
  EXPECT_EQ(brush.blackWhite, 1u);
  colour[0] = 99;  // the brush keeps a copy of its own
  // In order: a copy on the black page, the white-out variant on the black page, and the colour
  // page with palette indices. The checks on g_realised rely on this order.
  ASSERT_NE(CreateRBBrush(&g_black, job_, 0, 1, &brush), nullptr);
  ASSERT_NE(CreateRBBrush(&g_black, job_, 0, 3, &brush), nullptr);
  ASSERT_NE(CreateRBBrush(&g_colour, job_, 2, 2, &brush), nullptr);
  ASSERT_EQ(g_realised.size(), 3u);
  EXPECT_EQ(g_realised[0].pattern[0], 0);
  // In 0x010000 only the third byte is set, so pixel (0, 0) stays 0 in the first two planes and
  // turns to 1 in the third, at byte 16 of the pattern.
  EXPECT_EQ(g_realised[0].pattern[16], 1) << "black is 0x010000: 1 in the third plane";
  EXPECT_EQ(g_realised[0].pattern[1], 255);
  EXPECT_EQ(g_realised[1].pattern, std::vector<std::uint8_t>(192, 255)) << "white in the white-out variant";
  const auto red = static_cast<std::uint8_t>(GetUsedPaletteIndex(job_, 0x0000FF));
  const auto nearBlack = static_cast<std::uint8_t>(GetUsedPaletteIndex(job_, 0x010000));
  EXPECT_EQ(g_realised[2].pattern[1], red);
  // A palette index is one number for the whole pixel, so it stands alike in the planes; the red
  // pixel has it at byte 1 of the first plane and byte 9, the same place in the second.
  EXPECT_EQ(g_realised[2].pattern[8 + 1], red);
  EXPECT_EQ(g_realised[2].pattern[0], nearBlack);
  // Each variant is made on a copy. If the brush's own bits were changed, the next variant would
  // start from colours already converted.
  EXPECT_EQ(brush.pattern->bits[16], 0) << "the brush's own copy is left as it was";
  RealizeObject(job_, kObjDeleteBrush, nullptr, &brush, nullptr);
  // A released solid brush would still be in the cache here with its realisation alive; a pattern
  // brush is freed at once, so the set is empty without DeleteObjectCache.
  EXPECT_TRUE(g_live.empty()) << "pattern brushes are never cached";

  // One 8-bit plane becomes one bit plane on white: 128 and more set a bit.
  std::vector<std::uint8_t> grey(8 * 8, 0);
  grey[0] = 128, grey[1] = 127, grey[7] = 255;
  QXBITMAP g = Descriptor(grey, 8, 1, 8);
  in.pattern = &g;
  ASSERT_EQ(RealizeObject(job_, kObjBrush, &in, &brush, nullptr), kBrushRealised);
  ASSERT_NE(brush.pattern, nullptr);
  EXPECT_EQ(brush.pattern->descriptor.bmBitsPixel, 1);
  // 128 sets the leftmost bit, 127 sets none, and 255 at pixel 7 sets the rightmost: 0x80 + 0x01 =
  // 0x81.
  EXPECT_EQ(brush.pattern->bits[0], 0x81);
  EXPECT_EQ(BrushBackground(brush.logical), 0xFFFFFFu);
  ASSERT_NE(CreateRBBrush(&g_black, job_, 0, 3, &brush), nullptr);
  EXPECT_EQ(g_realised.back().brushStyle, kBrushStyleSolid) << "a one-bit pattern in white-out is solid white";
  EXPECT_EQ(g_realised.back().colour, 0xFFFFFFu);
  RealizeObject(job_, kObjDeleteBrush, nullptr, &brush, nullptr);

  // Three bit planes become three byte planes of 0 and 255.
  std::vector<std::uint8_t> planes(8 * 3 * 2, 0);
  // Each row has 2 bytes a plane, so the planes of row 0 start at bytes 0, 2 and 4. Pixel 0 is set
  // in planes 0 and 2 and reads 0xFF00FF; pixel 7 is set in planes 1 and 2 and reads 0xFFFF00,
  // plane 0 being the lowest byte.
  planes[0] = 0x80, planes[2] = 0x01, planes[4] = 0xFF;
  QXBITMAP b = Descriptor(planes, 2, 3, 1);
  in.pattern = &b;
  ASSERT_EQ(RealizeObject(job_, kObjBrush, &in, &brush, nullptr), kBrushRealised);
  ASSERT_NE(brush.pattern, nullptr);
  const QXBITMAP& made = brush.pattern->descriptor;
  EXPECT_EQ(made.bmBitsPixel, 8);
  EXPECT_EQ(PatternPixel(made, 0, 0), 0xFF00FFu);
  EXPECT_EQ(PatternPixel(made, 7, 0), 0xFFFF00u);
  RealizeObject(job_, kObjDeleteBrush, nullptr, &brush, nullptr);

  // No bitmap, or one of another format: not realised.
  in.pattern = nullptr;
  EXPECT_EQ(RealizeObject(job_, kObjBrush, &in, &brush, nullptr), 0);
  // One plane of 4 bits a pixel is none of the layouts converted above, so the brush is refused
  // with 0.
  QXBITMAP four = Descriptor(grey, 8, 1, 4);
  in.pattern = &four;
  EXPECT_EQ(RealizeObject(job_, kObjBrush, &in, &brush, nullptr), 0);
  EXPECT_EQ(g_badDeletes, 0);
}

// Physical objects of a pattern brush belong to the page they were made on. When the page number
// has changed, the next use releases them and makes new ones from the bitmap kept with the brush.
TEST_F(RectangleRoadTest, APatternBrushRealisedOnOnePageAndReleasedOnTheNextIsFreedOnce) {
  ColourPatternBrush colourBrush;
  RBLOGBRUSH& in = colourBrush.in;
  GOPBRUSH brush;
  ASSERT_EQ(RealizeObject(job_, kObjBrush, &in, &brush, nullptr), kBrushRealised);
  DRAWMODE mode{};
  mode.Rop2 = kRop2CopyPen;
  mode.bkMode = kBkTransparent;
  const QXPOINT corners[2] = {{10, 10}, {20, 20}};
  EXPECT_EQ(Output(job_, kStyleRectangle, 2, corners, nullptr, &brush, &mode, nullptr, nullptr), 1);
  const std::size_t madeOnFirst = g_live.size();
  EXPECT_GT(madeOnFirst, 0u);
  // This number is what tells the brush that its realisations are old; the spy handles stay the
  // same for both pages.
  ++page_->pageNumber;  // the next page
  EXPECT_EQ(Output(job_, kStyleRectangle, 2, corners, nullptr, &brush, &mode, nullptr, nullptr), 1);
  // An equal count means that as many objects were released as were made. A growing count would
  // mean the first page's were left alive, and g_badDeletes below rules out that they were
  // released twice.
  EXPECT_EQ(g_live.size(), madeOnFirst) << "the first page's released, the next page's made";
  ASSERT_NE(brush.pattern, nullptr) << "the bitmap stays with the brush";
  RealizeObject(job_, kObjDeleteBrush, nullptr, &brush, nullptr);
  EXPECT_TRUE(g_live.empty());
  EXPECT_EQ(brush.pattern, nullptr);
  EXPECT_EQ(g_badDeletes, 0);
}

// An 8 x 8 image of the depth with a table of `entries` colours, its header
// and table exactly as long as they are, its rows after them.
struct Image {
  std::vector<std::uint8_t> header;
  std::vector<std::uint8_t> bits;
  // `firstColour` becomes entry 0 and every other entry is grey. As the bits are all zero, each
  // pixel has the first colour. A positive height makes the rows bottom-up.
  Image(std::uint16_t depth, std::uint32_t entries, std::uint32_t firstColour = 0x0000FF, std::int32_t width = 8,
        std::int32_t height = 8) {
    header.resize(40 + 4 * entries);
    lumaro::StoreLE32(header.data(), 40);
    lumaro::StoreLE32(header.data() + 4, static_cast<std::uint32_t>(width));
    lumaro::StoreLE32(header.data() + 8, static_cast<std::uint32_t>(height));
    lumaro::StoreLE16(header.data() + 12, 1);
    lumaro::StoreLE16(header.data() + 14, depth);
    // The count of colours used, at byte 32 of the header. An image deeper than 8 bits has no
    // table and gets 0.
    lumaro::StoreLE32(header.data() + 32, depth <= 8 ? entries : 0);
    for (std::uint32_t i = 0; i < entries; ++i) {
      // The colour is given with red in the lowest byte and turned round for the table, where blue
      // comes first: 0x0000FF is stored as 0x00FF0000.
      const std::uint32_t c = i == 0 ? firstColour : 0x00808080;  // as RGBQUAD: blue, green, red
      lumaro::StoreLE32(header.data() + 40 + 4 * i,
                        (c >> 16 & 0xFF) | (c & 0xFF00) | (c & 0xFF) << 16);
    }
    // An 8 by 8 image takes 64 bytes at 8 bits, 32 at 1 bit, where a row of one byte is padded to
    // 4, and 192 at 24 bits. These are the sizes the tests give as the length of the bits.
    bits.assign(static_cast<std::size_t>(((depth * width + 31) / 32) * 4) * static_cast<std::size_t>(height), 0);
  }
  const BITMAPINFOHEADER* info() const { return reinterpret_cast<const BITMAPINFOHEADER*>(header.data()); }
};

// A source that runs over the top of the bitmap is cut and its target shrunk in proportion; a
// source that starts outside, or whose rows are not all in the given bits, draws nothing and
// answers 0; a mirrored target answers -1.
TEST_F(RectangleRoadTest, ImageSourcesAreClampedToTheirBitmap) {
  Image image(8, 2);
  struct Case {
    const char* what;
    std::int16_t width, height, sourceX, sourceY, sourceWidth, sourceHeight;
    std::uint32_t bitsSize;
    std::int16_t result;
    std::int16_t sentHeight, sentSourceY, sentSourceHeight;  // on the black page, twice the page's resolution
  } cases[] = {
      {"whole", 8, 8, 0, 0, 8, 8, 64, 8, 16, 0, 8},
      // The answer is the band renderer's: the source rows it took.
      {"past the last row: cut and the target scaled", 8, 16, 0, 4, 8, 8, 64, 4, 16, 0, 4},
      {"a band from the bottom", 8, 2, 0, 2, 8, 2, 64, 2, 4, 4, 2},
      {"source y at the end", 8, 8, 0, 8, 8, 8, 64, 0, 0, 0, 0},
      {"source x at the end", 8, 8, 8, 0, 8, 8, 64, 0, 0, 0, 0},
      {"a negative source y", 8, 8, 0, -1, 8, 8, 64, 0, 0, 0, 0},
      {"a negative source x", 8, 8, -1, 0, 8, 8, 64, 0, 0, 0, 0},
      {"a mirrored image", -8, 8, 0, 0, 8, 8, 64, -1, 0, 0, 0},
      {"rows past the bits", 8, 8, 0, 0, 8, 8, 63, 0, 0, 0, 0},
      {"rows from the bottom past the bits", 8, 2, 0, 6, 8, 2, 56, 0, 0, 0, 0},
  };
  // The previous case may have left an error in the job, so drawError is cleared along with the
  // record before each call.
  for (const Case& c : cases) {
    g_images.clear();
    job_->drawError = 0;
    DRAWMODE mode{};
    mode.Rop2 = kRop2CopyPen;
    EXPECT_EQ(StretchDIBitsWin16(job_, 0, 10, 10, c.width, c.height, c.sourceX, c.sourceY, c.sourceWidth,
                                 c.sourceHeight, image.bits.data(), image.info(), 0, 0x00CC0020, nullptr, &mode,
                                 nullptr, 0, c.bitsSize),
              c.result)
        << c.what;
    FlushDibCache(job_);  // a whole image waits in the cache for what comes next
    // Refused images must not reach the cache either; the flush just before would have sent them
    // to the spy.
    if (c.result <= 0) {
      EXPECT_TRUE(g_images.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(g_images.size(), 1u) << c.what;
    EXPECT_EQ(g_images[0].page, "black") << c.what;
    EXPECT_EQ(g_images[0].height, c.sentHeight) << c.what;
    // The caller counts source rows from the bottom and the renderer from the top. The band at
    // source y 2 with 2 rows therefore arrives as 8 - 2 - 2 = 4.
    EXPECT_EQ(g_images[0].sourceY, c.sentSourceY) << c.what << ": counted from the top";
    EXPECT_EQ(g_images[0].sourceHeight, c.sentSourceHeight) << c.what;
    EXPECT_EQ(mode.bkMode, 0) << c.what << ": the background mode is restored";
  }
  job_->drawError = 0;
  // With drawing switched off the call still answers the rows it was given, so the application
  // sees a success, but nothing is sent.
  job_->driverData->drawingEnabled = 0;
  EXPECT_EQ(StretchDIBitsWin16(job_, 0, 10, 10, 8, 8, 0, 0, 8, 8, image.bits.data(), image.info(), 0, 0x00CC0020,
                               nullptr, nullptr, nullptr, 0, 64),
            8);
  EXPECT_TRUE(g_images.empty());
}

// The colour table is rebuilt for the page an image goes to: palette indices on the colour page,
// black turned into 0x010000 on the black page. A 24-bit image has no table and passes with the
// caller's header.
TEST_F(RectangleRoadTest, ImagesAreRoutedWithTablesFittedToEachPage) {
  ColourUnder(200, 0, 300, 100);
  int state = 0;
  // Puts the job's two fields back when the test ends, also when an ASSERT leaves it early.
  // Otherwise the job would go into teardown with the address of the local `state`.
  struct Synthesis {
    gdibridge::DeviceContext* job;
    std::uint32_t active;
    void* state;
    ~Synthesis() { job->resSynActive = active, job->resSynState = state; }
  } saved{job_, job_->resSynActive, job_->resSynState};
  job_->resSynActive = 1;
  job_->resSynState = &state;  // only carried to the band renderer
  DRAWMODE mode{};
  mode.Rop2 = kRop2CopyPen;

  // 16 colours of an 8-bit image reach the palette page as indices in the
  // red byte, the rest of its 256 entries black; nothing past the 16 read.
  Image sixteen(8, 16);
  ASSERT_EQ(StretchDIBitsWin16(job_, 0, 210, 10, 8, 8, 0, 0, 8, 8, sixteen.bits.data(), sixteen.info(), 0,
                               0x00CC0020, nullptr, &mode, nullptr, 0, 64),
            8);
  FlushDibCache(job_);
  ASSERT_EQ(g_images.size(), 1u);
  EXPECT_EQ(g_images[0].page, "colour");
  // The index replaces the red of the entry, which is the third byte of a table entry and so
  // stands 16 bits up when the entry is read as one number.
  EXPECT_EQ(g_images[0].table[0], (GetUsedPaletteIndex(job_, 0x0000FF) & 0xFF) << 16);
  // Entry 20 lies past the 16 colours given, so it must be filled in. The header vector ends right
  // after those 16, which leaves nothing there to copy from.
  EXPECT_EQ(g_images[0].table[20], 0u);
  EXPECT_EQ(g_images[0].x, 210) << "the colour page has the page's resolution";
  EXPECT_EQ(g_images[0].synthesis, 1u);
  EXPECT_EQ(g_images[0].synthesisState, &state);

  // A 24-bit image goes with its own header (stretched, so that the cache
  // does not take it).
  g_images.clear();
  Image deep(24, 0);
  // The target is 16 rows for 8 source rows. An unstretched image would wait in the cache, and
  // then the header sent need not be the caller's.
  ASSERT_EQ(StretchDIBitsWin16(job_, 0, 210, 10, 8, 16, 0, 0, 8, 8, deep.bits.data(), deep.info(), 0, 0x00CC0020,
                               nullptr, &mode, nullptr, 0, static_cast<std::uint32_t>(deep.bits.size())),
            8);
  FlushDibCache(job_);
  ASSERT_EQ(g_images.size(), 1u);
  EXPECT_EQ(g_images[0].header, deep.info());

  // Black in a copied image on the black page becomes 0x010000 (blue 1).
  g_images.clear();
  Image black(1, 2, 0x000000);
  ASSERT_EQ(StretchDIBitsWin16(job_, 0, 10, 10, 8, 8, 0, 0, 8, 8, black.bits.data(), black.info(), 0, 0x00CC0020,
                               nullptr, &mode, nullptr, 0, 32),
            8);
  FlushDibCache(job_);
  ASSERT_EQ(g_images.size(), 1u);
  EXPECT_EQ(g_images[0].page, "black");
  // 0x010000 has its 1 in the blue byte, and blue is the lowest byte of a table entry, so the
  // entry reads 1.
  EXPECT_EQ(g_images[0].table[0], 0x00000001u);
  EXPECT_EQ(g_images[0].x, 20) << "twice the page's resolution";
  EXPECT_EQ(g_images[0].width, 16);
}

// A colour image over an area marked for black-brush images also sends a white rectangle to the
// black page, so that black there does not cover the colour. Text colour is switched to white for
// that output only.
TEST_F(RectangleRoadTest, ColourOverBlackBrushImagesWhitesOutTheBlackPage) {
  PSObject under;
  under.left = 0, under.top = 0, under.right = 100, under.bottom = 100;
  under.hasColor = under.isDrawn = under.blackBrushImage = 1;
  PSIRegisterObject(page_->pageScanInfo, &under, job_, &page_->pageData);
  // Together with the blackBrushImage mark of the registered object, this page state is what the
  // test sets up before it expects the white rectangle.
  page_->pageData.modeFlag = 1;
  Image image(8, 2);
  DRAWMODE mode{};
  mode.Rop2 = kRop2CopyPen;
  mode.TextColor = 0x123456;
  ASSERT_EQ(StretchDIBitsWin16(job_, 0, 10, 10, 8, 8, 0, 0, 8, 8, image.bits.data(), image.info(), 0, 0x00CC0020,
                               nullptr, &mode, nullptr, 0, 64),
            8);
  FlushDibCache(job_);
  ASSERT_EQ(g_images.size(), 1u);
  EXPECT_EQ(g_images[0].page, "colour");
  ASSERT_EQ(g_outputs.size(), 1u) << "a white rectangle on the black page";
  EXPECT_EQ(g_outputs[0].page, "black");
  EXPECT_EQ(g_outputs[0].style, kStyleRectangle);
  // The right edge of the image is 10 + 8 = 18 page pixels, 36 on the black page.
  EXPECT_EQ(g_outputs[0].points[1].x, 36);
  EXPECT_EQ(g_outputs[0].textColour, 0xFFFFFFu);
  EXPECT_EQ(mode.TextColor, 0x123456u) << "the drawing mode is restored";
  EXPECT_EQ(g_badDeletes, 0);
}

// Bands of an 8-bit image, 8 wide and 2 rows high, row r of band b holding
// 10 b + r.
std::int16_t SendBand(DeviceContext* job, int band, std::int16_t y, std::uint32_t rop = 0x00CC0020,
                      std::uint32_t colours = 2) {
  // Rows are 8 bytes long and need no padding, so byte 0 starts the bottom row and byte 8 the one
  // above it. The marks tell both the band and the row in firstBytes.
  Image image(8, colours, 0x0000FF, 8, 2);
  image.bits[0] = static_cast<std::uint8_t>(10 * band);
  image.bits[8] = static_cast<std::uint8_t>(10 * band + 1);
  DRAWMODE mode{};
  mode.Rop2 = kRop2CopyPen;
  return StretchDIBitsWin16(job, 0, 10, y, 8, 2, 0, 0, 8, 2, image.bits.data(), image.info(), 0, rop, nullptr, &mode,
                            nullptr, 0, 16);
}

// Bands that join are held back and sent as one image when something else happens on the job. They
// may come from the top down or from the bottom up; the result must have the same place and the
// rows in their right order.
TEST_F(RectangleRoadTest, ImageBandsAreGatheredIntoOneImage) {
  struct Case {
    const char* what;
    std::vector<std::int16_t> ys;
    std::function<void(DeviceContext*)> then;
    std::int16_t top;
    std::vector<std::uint8_t> rows;  // bottom row first
  } cases[] = {
      {"top to bottom, flushed by a drawing call", {10, 12, 14}, [](DeviceContext* job) {
         const QXPOINT corners[2] = {{0, 0}, {1, 1}};
         DRAWMODE mode{};
         // An operation that changes nothing, without pen or brush: the call is made only for its
         // side effect of sending the gathered image first, which keeps drawing in order.
         mode.Rop2 = kRop2Nop;
         Output(job, kStyleRectangle, 2, corners, nullptr, nullptr, &mode, nullptr, nullptr);
       }, 10, {20, 21, 10, 11, 0, 1}},
      {"bottom to top, flushed by a realisation", {14, 12, 10}, [](DeviceContext* job) {
         GOPPEN pen = Pen(job, 0, 1, 0);
         RealizeObject(job, kObjDeletePen, nullptr, &pen, nullptr);
       }, 10, {0, 1, 10, 11, 20, 21}},
  };
  for (const Case& c : cases) {
    g_images.clear();
    // Each band answers its 2 rows although nothing has been sent yet; the caller is not told that
    // the image is waiting.
    for (std::size_t i = 0; i < c.ys.size(); ++i) EXPECT_EQ(SendBand(job_, static_cast<int>(i), c.ys[i]), 2) << c.what;
    EXPECT_TRUE(g_images.empty()) << c.what << ": gathered";
    c.then(job_);
    ASSERT_EQ(g_images.size(), 1u) << c.what;
    // The image starts at the top of the highest band, y 10, which is 20 on the black page. Three
    // bands of 2 rows make 6 source rows and 12 dots.
    EXPECT_EQ(g_images[0].y, 2 * c.top) << c.what;
    EXPECT_EQ(g_images[0].sourceHeight, 6) << c.what;
    EXPECT_EQ(g_images[0].height, 12) << c.what << ": twice the page's resolution";
    EXPECT_EQ(g_images[0].firstBytes, c.rows) << c.what;
  }
}

TEST_F(RectangleRoadTest, ImageBandsThatDifferOrAreLargeAreNotGathered) {
  // Another raster operation draws the gathered image first.
  SendBand(job_, 0, 10);
  // This band would fit below the first by place and format; only its raster operation differs.
  // Two images of 2 rows each show that the two were not joined.
  SendBand(job_, 1, 12, 0x00330008);
  FlushDibCache(job_);
  ASSERT_EQ(g_images.size(), 2u);
  EXPECT_EQ(g_images[0].sourceHeight, 2);

  // A band of half the cache goes at once.
  g_images.clear();
  Image half(8, 2, 0x0000FF, 1024, 128);
  EXPECT_EQ(StretchDIBitsWin16(job_, 0, 0, 0, 1024, 128, 0, 0, 1024, 128, half.bits.data(), half.info(), 0,
                               0x00CC0020, nullptr, nullptr, nullptr, 0, static_cast<std::uint32_t>(half.bits.size())),
            128);
  // Checked without a flush before it, which is what shows that the image of 1024 * 128 = 131072
  // bytes did not wait.
  EXPECT_EQ(g_images.size(), 1u);

  // An 8-bit image claiming 300 colours has 256 of them compared and kept,
  // nothing read past its table.
  g_images.clear();
  Image a(8, 256), b(8, 256);
  // The count is raised after the image is built, so the header claims 300 while its table still
  // ends at entry 256. The vector has no bytes beyond that, so a read by the claimed count would
  // leave it.
  for (Image* image : {&a, &b}) lumaro::StoreLE32(image->header.data() + 32, 300);
  DRAWMODE mode{};
  // The two images join at y 10 + 8 = 18 only if their tables are found equal, so the gathered
  // image of 16 rows also shows that the comparison of the 256 entries worked.
  EXPECT_EQ(StretchDIBitsWin16(job_, 0, 0, 10, 8, 8, 0, 0, 8, 8, a.bits.data(), a.info(), 0, 0x00CC0020, nullptr,
                               &mode, nullptr, 0, 64),
            8);
  EXPECT_EQ(StretchDIBitsWin16(job_, 0, 0, 18, 8, 8, 0, 0, 8, 8, b.bits.data(), b.info(), 0, 0x00CC0020, nullptr,
                               &mode, nullptr, 0, 64),
            8);
  EXPECT_TRUE(g_images.empty());
  FlushDibCache(job_);
  ASSERT_EQ(g_images.size(), 1u);
  EXPECT_EQ(g_images[0].sourceHeight, 16);
}

// A stand-in image server: bits beginning "PRXY" are its proxies, of an
// 8-bit image claiming 300 colours placed at g_proxyPlace.
std::int32_t g_proxyPlace[4] = {10, 20, 8, 8};
// Size in bytes of the last palette request, so a test can see how many entries were asked for:
// 1024 bytes are 256 of them.
std::uint32_t g_paletteAsked = 0;
// Images opened and not yet closed. FakeClose counts only the handle FakeOpen gave out, so closing
// another one leaves this above zero.
int g_openImages = 0;
// The size tells whether the bits are a proxy: 0 means they are not, and the caller goes on with
// an ordinary image. The result itself is 0, success, in both cases.
std::int32_t FakeProxySize(const std::uint8_t* bits, std::uint32_t* size) {
  *size = std::memcmp(bits, "PRXY", 4) == 0 ? 16 : 0;
  return 0;
}
std::int32_t FakeOpen(const std::uint8_t*, std::uint32_t, std::uintptr_t* image) {
  ++g_openImages;
  *image = 77;
  return 0;
}
std::int32_t FakeClose(std::uintptr_t image) {
  if (image == 77) --g_openImages;
  return 0;
}
std::int32_t FakeSource(std::uintptr_t, std::int32_t rect[4]) {
  rect[0] = 0, rect[1] = 0, rect[2] = 8, rect[3] = 8;
  return 0;
}
// The place is given as x, y, width and height, and a negative width or height stands for a
// mirrored image.
std::int32_t FakeDest(std::uintptr_t, std::int32_t rect[4]) {
  std::memcpy(rect, g_proxyPlace, sizeof g_proxyPlace);
  return 0;
}
// Copies no more than the caller has room for, yet reports the full header length as written.
std::int32_t FakeBitmapInfo(std::uintptr_t, BITMAPINFOHEADER* header, std::uint32_t size, std::uint32_t* written) {
  BITMAPINFOHEADER h{};
  h.biSize = 40, h.biWidth = 8, h.biHeight = 8, h.biPlanes = 1, h.biBitCount = 8, h.biClrUsed = 300;
  std::memcpy(header, &h, std::min<std::uint32_t>(size, sizeof h));
  *written = sizeof h;
  return 0;
}
std::int32_t FakePalette(std::uintptr_t, std::uint8_t* table, std::uint32_t size, std::uint32_t* written) {
  g_paletteAsked = size;
  std::memset(table, 0x11, size);
  *written = size;
  return 0;
}
std::int32_t FakeJobComplete(const char16_t*, std::uint32_t) { return 0; }

// For a proxy the caller's header and rectangles do not count: the header is null and the
// rectangles are 1 by 1 in the calls below. Header, place and palette come from the server, and
// the image must be closed again after each call.
TEST_F(RectangleRoadTest, ImageServerProxiesAreDrawnWithTheServersHeaderAndPlaces) {
  ISSDATA server;
  server.module = HMODULE::FromValue(0x1234);  // never used as a module here
  server.GetSourceInfo = &FakeSource, server.GetDestInfo = &FakeDest, server.GetBitmapInfo = &FakeBitmapInfo;
  server.GetPalette = &FakePalette, server.GetProxySize = &FakeProxySize, server.PrintJobCompleteW = &FakeJobComplete;
  server.OpenImage = &FakeOpen, server.CloseImage = &FakeClose;
  // Declared after `server`, so it is destroyed first and the job has its former server back
  // before the local one goes out of scope.
  struct Installed {
    DRIVERDATA* data;
    ISSDATA* saved;
    ~Installed() { data->imageServer = saved; }
  } installed{job_->driverData, job_->driverData->imageServer};
  job_->driverData->imageServer = &server;

  std::vector<std::uint8_t> proxyBits = {'P', 'R', 'X', 'Y', 0, 0, 0, 0};
  // With a width of -8 the image reaches from 10 back to 2, which is 4 on the black page; with a
  // height of -8 from 20 back to 12, which is 24. Across sets 0x20 and down 0x40, and on a rotated
  // page 0x10 is added and across sets 0x40 instead.
  const struct {
    const char* what;
    bool rotated;
    std::int32_t width, height;
    std::uint32_t compression;
    std::int16_t x, y;  // on the black page, twice the page's resolution
  } cases[] = {
      {"placed as the server says", false, 8, 8, 15, 20, 40},
      {"mirrored across", false, -8, 8, 15 | 0x20, 4, 40},
      {"mirrored down", false, 8, -8, 15 | 0x40, 20, 24},
      {"mirrored across on a rotated page", true, -8, 8, 15 | 0x10 | 0x40, 4, 40},
  };
  for (const auto& c : cases) {
    g_images.clear();
    g_paletteAsked = 0;
    g_proxyPlace[2] = c.width, g_proxyPlace[3] = c.height;
    page_->kPage.landscape = c.rotated ? 1 : 0;
    DRAWMODE mode{};
    mode.Rop2 = kRop2CopyPen;
    StretchDIBitsWin16(job_, 0, 0, 0, 1, 1, 0, 0, 1, 1, proxyBits.data(), nullptr, 0, 0x00CC0020, nullptr, &mode,
                       nullptr, 0, static_cast<std::uint32_t>(proxyBits.size()));
    ASSERT_EQ(g_images.size(), 1u) << c.what;
    EXPECT_EQ(g_images[0].header->biCompression, c.compression) << c.what;
    EXPECT_EQ(g_images[0].x, c.x) << c.what;
    EXPECT_EQ(g_images[0].y, c.y) << c.what;
    // The width sent is positive even for a mirrored image: 8 page pixels are 16 dots, and the
    // mirroring is carried by the compression value alone.
    EXPECT_EQ(g_images[0].width, 16) << c.what;
    EXPECT_EQ(g_paletteAsked, 1024u) << c.what << ": 300 colours claimed, 256 asked for";
    EXPECT_EQ(g_openImages, 0) << c.what << ": closed";
  }
  page_->kPage.landscape = 0;
  // One image counted for each of the four cases above.
  EXPECT_EQ(server.imageCount, 4);

  // Bits that are no proxy are an ordinary image.
  g_images.clear();
  Image image(8, 2);
  // The mirrored target makes the two ways distinct: an ordinary image with a negative width is
  // refused with -1, while the proxies above were drawn with one.
  EXPECT_EQ(StretchDIBitsWin16(job_, 0, 10, 10, -8, 8, 0, 0, 8, 8, image.bits.data(), image.info(), 0, 0x00CC0020,
                               nullptr, nullptr, nullptr, 0, 64),
            -1);
}

// DDIOutput takes the counts of a polygon call as an untyped pointer, so their width depends on a
// global switch. Read with the wrong width, counts 3 and 2 would give another number of points;
// both widths must give 5.
TEST_F(RectangleRoadTest, PolygonCountsAreThirtyTwoBitsWideOrSixteenOnOlderSystems) {
  RBLOGBRUSH logical{};
  logical.logical.lbStyle = kBrushStyleSolid;
  GOPBRUSH brush;
  ASSERT_NE(RealizeObject(job_, kObjBrush, &logical, &brush, nullptr), 0);
  const QXPOINT points[5] = {{1, 1}, {5, 1}, {5, 5}, {10, 10}, {12, 10}};
  const std::uint32_t wide[2] = {3, 2};
  const std::uint16_t narrow[2] = {3, 2};
  for (bool old : {false, true}) {
    NarrowCountArraysForTest() = old;
    g_outputs.clear();
    DRAWMODE mode{};
    mode.Rop2 = kRop2CopyPen;
    mode.bkMode = kBkTransparent;
    // The page is called directly because the test passes the counts array itself. The 2 is the
    // number of polygons, not of points.
    page_->DDIOutput(job_, kStyleWindingPolygon, 2, points, nullptr, &brush, &mode, nullptr, nullptr,
                     old ? static_cast<const void*>(narrow) : static_cast<const void*>(wide));
    ASSERT_EQ(g_outputs.size(), 1u) << old;
    ASSERT_EQ(g_outputs[0].points.size(), 5u) << old << ": every polygon's points scaled";
    // The last point belongs to the second polygon. Its x of 12 becoming 24 shows that scaling
    // goes on past the first polygon.
    EXPECT_EQ(g_outputs[0].points[4].x, 24) << old;
  }
  // The switch is global to the process, so it is put back for the tests that follow.
  NarrowCountArraysForTest() = false;
  RealizeObject(job_, kObjDeleteBrush, nullptr, &brush, nullptr);
}

// An engine surface of the given format, rows bottom-up, pixels set by
// their place counted from the top.
struct Surface {
  std::vector<std::uint8_t> bits;
  std::vector<std::uint32_t> palette;
  OURSURFOBJ record;
  int bpp;
  // `record` points into this object's vectors, so a Surface has to stay where it is while its
  // record is in use. The pixels start at zero, which Set relies on for the depths below 8 bits.
  Surface(std::int32_t width, std::int32_t height, std::uint32_t format, int depth) : bpp(depth) {
    record.width = width, record.height = height, record.format = format;
    record.stride = (width * depth + 31) / 32 * 4;
    bits.assign(static_cast<std::size_t>(record.stride) * height, 0);
    record.bits = bits.data();
    record.bitsSize = static_cast<std::uint32_t>(bits.size());
  }
  void Palette(std::vector<std::uint32_t> entries) {  // 0x00RRGGBB
    palette = std::move(entries);
    record.palette = palette.data();
    record.paletteCount = static_cast<std::uint16_t>(palette.size());
  }
  // Rows are stored from the bottom up, so row 0 from the top is the last one in memory: of 8
  // rows, y 0 is at 7 strides and y 7 at 0.
  std::uint8_t* Row(int y) { return bits.data() + static_cast<std::size_t>(record.stride) * (record.height - 1 - y); }
  // At 1 and 4 bits the value is joined to the byte with OR, so a pixel can be set only once on a
  // fresh surface. The leftmost pixel is in the highest bit or half-byte, and 24-bit pixels are
  // stored blue first.
  void Set(int x, int y, std::uint32_t v) {  // an index, a bit, or 0x00RRGGBB
    std::uint8_t* row = Row(y);
    switch (bpp) {
      case 1: row[x / 8] = static_cast<std::uint8_t>(row[x / 8] | (v & 1) << (7 - x % 8)); break;
      case 4: row[x / 2] = static_cast<std::uint8_t>(row[x / 2] | (v & 15) << (x % 2 ? 0 : 4)); break;
      case 8: row[x] = static_cast<std::uint8_t>(v); break;
      default: row[3 * x] = v & 0xFF, row[3 * x + 1] = v >> 8 & 0xFF, row[3 * x + 2] = v >> 16 & 0xFF;
    }
  }
};

// Bit p * 4 + s * 2 + d of the operation's index is its result for that
// pattern, source and destination.
bool DependsOn(std::uint32_t index, int operand) {
  // Compares each result with the one for the same inputs with only this operand flipped; any
  // difference means the operand matters. For 0xF0, bits 0 and 4 differ, so the pattern counts,
  // while bits 0 and 2, 1 and 3 and so on agree, so the source does not.
  for (int bit = 0; bit < 8; ++bit)
    if ((index >> bit & 1) != (index >> (bit ^ operand) & 1)) return true;
  return false;
}
// The weights of pattern and source in the bit number of the truth table; exclusive-or with one of
// them flips just that operand.
constexpr int kPatternOperand = 4, kSourceOperand = 2;
// The band renderer's ternary codes of the sixteen binary operations.
constexpr std::uint8_t kRop2ToRop3[17] = {0,    0x00, 0x05, 0x0A, 0x0F, 0x50, 0x55, 0x5A, 0x5F,
                                          0xA0, 0xA5, 0xAA, 0xAF, 0xF0, 0xF5, 0xFA, 0xFF};

// Runs through all 256 ternary operations and works out from the truth table what each must lead
// to: an image when the source counts, a rectangle when it does not, and nothing for the one that
// keeps the destination.
TEST_F(RectangleRoadTest, EveryForegroundOperationIsToldApartByWhatItsTruthTableUses) {
  Surface source(8, 8, kBmf24Bpp, 24);
  const RECTL target{10, 10, 18, 18};
  const POINTL origin{0, 0};
  OURBRUSHOBJ brush;
  brush.solidColor = 0x0000FF;
  for (std::uint32_t index = 0; index < 256; ++index) {
    // Foreground and background get the same operation, so the result cannot depend on a mask.
    const DWORD rop4 = index | index << 8;
    g_outputs.clear(), g_images.clear();
    const bool usesSource = DependsOn(index, kSourceOperand), usesPattern = DependsOn(index, kPatternOperand);
    if (usesSource) {
      EXPECT_FALSE(UMBitBlt(job_, nullptr, nullptr, nullptr, &target, &origin, nullptr, &brush, nullptr, rop4, 0))
          << std::hex << index << ": a source operation without a source";
    }
    ASSERT_TRUE(UMBitBlt(job_, &source.record, nullptr, nullptr, &target, &origin, nullptr, &brush, nullptr, rop4, 0))
        << std::hex << index;
    FlushDibCache(job_);  // an image waits in the cache for what comes next
    if (usesSource) {
      // An image through the brush, never a rectangle.
      EXPECT_TRUE(g_outputs.empty()) << std::hex << index;
      EXPECT_FALSE(g_images.empty()) << std::hex << index;
      // The ternary code travels unchanged in bits 16 to 23 of the raster operation handed to the
      // renderer.
      for (const ImageCall& image : g_images) EXPECT_EQ(image.rop >> 16 & 0xFF, index);
      continue;
    }
    EXPECT_TRUE(g_images.empty()) << std::hex << index << ": the source is dropped";
    // 0xAA is the destination itself. The call has succeeded and sent no image, and no rectangle
    // is asked for.
    if (index == 0xAA) continue;  // leaves the destination: nothing reaches a page
    ASSERT_FALSE(g_outputs.empty()) << std::hex << index;
    const OutputCall& last = g_outputs.back();
    EXPECT_EQ(last.style, kStyleRectangle);
    // These two use neither source nor pattern, so the red brush given must not show. They are
    // sent with a brush of their own colour, black as 0x010000.
    if (index == 0x00 || index == 0xFF) {
      // Blackness and whiteness are pattern copies of a black or white brush.
      EXPECT_EQ(last.rop2, kRop2CopyPen) << std::hex << index;
      EXPECT_EQ(last.brushColour, index == 0 ? 0x010000u : 0xFFFFFFu) << std::hex << index;
      continue;
    }
    // The sixteen codes without source keep their operation in two operands.
    ASSERT_GE(last.rop2, 1) << std::hex << index;
    ASSERT_LE(last.rop2, 16) << std::hex << index;
    // The table turns the binary operation back into the ternary code it stands for. For 0xF0 the
    // operation must be 13, for 0x55, which inverts the destination, it must be 6, and that one
    // has no brush.
    EXPECT_EQ(kRop2ToRop3[last.rop2], index) << std::hex << index;
    EXPECT_EQ(last.withBrush, usesPattern) << std::hex << index << ": a brush only where the pattern counts";
  }
}

// Coordinates go to the renderer as 16-bit numbers. The right edge 70000 cut to 16 bits would
// become 70000 - 65536 = 4464; held at the limit it is 32767, while the left edge, which fits, is
// only scaled.
TEST_F(RectangleRoadTest, BlitsClampTheirRectanglesAndFailOnBrushesThatCannotBeRealised) {
  const RECTL far{100, 100, 70000, 200};
  OURBRUSHOBJ brush;
  brush.solidColor = 0x0000FF;
  ASSERT_TRUE(UMBitBlt(job_, nullptr, nullptr, nullptr, &far, nullptr, nullptr, &brush, nullptr, 0xF0F0, 0));
  ASSERT_FALSE(g_outputs.empty());
  const int f = g_outputs.back().page == "black" ? 2 : 1;  // 600 dpi black, 300 dpi page
  EXPECT_EQ(g_outputs.back().points[1].x, 32767) << "stops at the edge instead of wrapping";
  EXPECT_EQ(g_outputs.back().points[0].x, 100 * f);

  // A pattern brush without bits cannot be realised: nothing is drawn black.
  g_outputs.clear();
  OURBRUSHOBJ empty;
  empty.kind = kBrushPattern;
  Surface none(8, 8, kBmf8Bpp, 8);
  // The surface keeps its size and format and loses only its bits, so the failure comes from
  // realising the brush and not from its description.
  none.record.bits = nullptr;
  empty.pattern = &none.record;
  const RECTL target{10, 10, 20, 20};
  EXPECT_FALSE(UMBitBlt(job_, nullptr, nullptr, nullptr, &target, nullptr, nullptr, &empty, nullptr, 0xF0F0, 0));
  Clip clip({{10, 10, 20, 20}});
  EXPECT_FALSE(UMPaint(job_, &clip.record, &empty, nullptr, 0x0D0D));
  EXPECT_TRUE(g_outputs.empty());
}

// Engine colours have red in the high byte, pattern planes have red in plane 0. The test checks
// this change of order, the tiling and the palette look-up for each depth, against values worked
// out from the surface's own formula.
TEST_F(RectangleRoadTest, PatternBrushesTileFromTheirTopLeftWithRedInPlaneZero) {
  // Pure red as 24-bit pixels and as an 8-bit pixel through a palette.
  Surface deep(8, 8, kBmf24Bpp, 24), indexed(8, 8, kBmf8Bpp, 8);
  // The surface's bits are all zero, so this single entry colours all of it, and the pattern must
  // equal that of the 24-bit surface byte for byte.
  indexed.Palette({0xFF0000});
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) deep.Set(x, y, 0xFF0000);
  OURBRUSHOBJ a, b;
  a.kind = b.kind = kBrushPattern;
  a.pattern = &deep.record, b.pattern = &indexed.record;
  auto fromDeep = GetNTBrushBitmap(&a), fromIndexed = GetNTBrushBitmap(&b);
  ASSERT_TRUE(fromDeep && fromIndexed);
  EXPECT_EQ(fromDeep->bits, fromIndexed->bits);
  EXPECT_EQ(PatternPixel(fromDeep->descriptor, 3, 5), 0x0000FFu) << "red in plane 0";

  // Sizes and depths: the 8 x 8 pattern is the surface tiled from its top-left.
  const auto colourOf = [](std::uint32_t i) { return (i * 0x2F1B07u) & 0xFFFFFF; };
  // Sides of 2 and 4 are repeated to fill the 8 by 8 pattern; of a side of 16 only the top left
  // quarter is used.
  for (int side : {2, 4, 16}) {
    for (int depth : {1, 4, 8, 24}) {
      const std::uint32_t format = depth == 1 ? kBmf1Bpp : depth == 4 ? kBmf4Bpp : depth == 8 ? kBmf8Bpp : kBmf24Bpp;
      Surface s(side, side, format, depth);
      std::vector<std::uint32_t> entries;
      for (std::uint32_t i = 0; i < 12; ++i) entries.push_back(colourOf(i));  // indices 12 to 15 lie past it
      if (depth == 4 || depth == 8) s.Palette(entries);
      const auto value = [&](int x, int y) -> std::uint32_t {
        // Unequal steps across and down make the pattern lopsided, so swapped axes or upside-down
        // rows show up. The values run from 0 to 15, which includes the four past the palette's 12
        // entries.
        const std::uint32_t i = static_cast<std::uint32_t>(x * 3 + y * 5) % 16;
        return depth == 1 ? i & 1 : depth == 24 ? colourOf(i) : i;
      };
      for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) s.Set(x, y, value(x, y));
      // Only the bits are readable: the sanitizer catches a read past them.
      std::vector<std::uint8_t> exact(s.bits);
      s.record.bits = exact.data();
      OURBRUSHOBJ brush;
      brush.kind = kBrushPattern;
      brush.pattern = &s.record;
      auto pattern = GetNTBrushBitmap(&brush);
      ASSERT_TRUE(pattern) << side << "/" << depth;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
          // What tiling should give: with a side of 2, pattern pixel (3, 5) is surface pixel (1,
          // 1).
          const std::uint32_t v = value(x % side, y % side);
          // A 1-bit surface stays a 1-bit pattern, so its bits are compared directly and no
          // palette or change of colour order comes in.
          if (depth == 1) {
            EXPECT_EQ(pattern->Row(y, 0)[0] >> (7 - x) & 1, v) << side << "/" << depth << " " << x << "," << y;
            continue;
          }
          const std::uint32_t rgb = depth == 24 ? v : v < 12 ? colourOf(v) : 0;  // black past the palette
          // Red and blue change places because PatternPixel has plane 0, the red one, in its
          // lowest byte.
          const std::uint32_t planes = (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
          EXPECT_EQ(PatternPixel(pattern->descriptor, x, y), planes) << side << "/" << depth << " " << x << "," << y;
        }
    }
  }
}

// Writes rows of 0x00RRGGBB pixels as a binary PPM.
void WritePpm(const std::string& path, int width, int height, const std::function<std::uint32_t(int, int)>& pixel) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fprintf(f, "P6\n%d %d\n255\n", width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = pixel(x, y);
      // The three bytes go out as red, green, blue, the order of a binary PPM, with red taken from
      // bits 16 to 23.
      const unsigned char rgb[3] = {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                                    static_cast<unsigned char>(c)};
      std::fwrite(rgb, 1, 3, f);
    }
  std::fclose(f);
}

// The part that reaches the renderer is written out as a picture and compared with the same part
// cropped and mirrored by ImageMagick's convert, which therefore has to be installed. This checks
// the pixels without relying on the driver's own mirroring.
TEST_F(RectangleRoadTest, MirroredStretchesOfAPartOfASurfaceDrawThatPartMirrored) {
  constexpr int kWidth = 12, kHeight = 10;
  // Red grows with x and green with y, so each pixel has a colour of its own and a shift by one or
  // a wrong flip is seen. The largest values, 11 * 20 = 220 and 9 * 25 = 225, still fit a byte.
  const auto colourOf = [](int x, int y) { return static_cast<std::uint32_t>(x * 20 << 16 | y * 25 << 8 | (x + y) * 7); };
  const RECTL part{2, 3, 9, 8};  // 7 x 5
  struct Case {
    const char* what;
    RECTL target;
    // Option for the reference picture: -flop mirrors left and right, -flip top and bottom. The
    // target of each case has the matching pair of edges exchanged.
    const char* operation;
  } cases[] = {
      {"right left of left", {70, 20, 63, 25}, "-flop"},
      {"bottom above top", {63, 25, 70, 20}, "-flip"},
  };
  // The black page at the page's resolution, so that its image is not scaled.
  page_->pageData.kResolution[0] = page_->pageData.kResolution[1] = 300;
  const std::string dir = ::testing::TempDir();
  const std::string original = dir + "/stretch_original.ppm";
  WritePpm(original, kWidth, kHeight, colourOf);
  for (const Case& c : cases) {
    Surface s(kWidth, kHeight, kBmf24Bpp, 24);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) s.Set(x, y, colourOf(x, y));
    g_images.clear();
    ASSERT_TRUE(UMStretchBlt(job_, &s.record, nullptr, nullptr, nullptr, nullptr, &c.target, &part, nullptr, 0));
    FlushDibCache(job_);
    ASSERT_FALSE(g_images.empty()) << c.what;
    const ImageCall& call = g_images[0];
    // The source size arrives positive, 7 by 5, even though the target was given with exchanged
    // edges, so the mirroring must be in the bits that were sent.
    ASSERT_EQ(call.sourceWidth, 7) << c.what;
    ASSERT_EQ(call.sourceHeight, 5) << c.what;
    ASSERT_FALSE(call.bits.empty());
    const std::size_t stride = (kWidth * 24 + 31) / 32 * 4;
    // The drawn part, top row first, from the bottom-up bits as sent.
    const std::string drawn = dir + "/stretch_drawn.ppm", expected = dir + "/stretch_expected.ppm";
    WritePpm(drawn, call.sourceWidth, call.sourceHeight, [&](int x, int y) {
      // The band renderer counts the source's rows from the top.
      const std::size_t row = static_cast<std::size_t>(kHeight - 1 - (call.sourceY + y));
      const std::uint8_t* p = call.bits.data() + row * stride + 3 * static_cast<std::size_t>(call.sourceX + x);
      return static_cast<std::uint32_t>(p[2] << 16 | p[1] << 8 | p[0]);
    });
    const std::string command = "convert " + original + " -crop 7x5+2+3 +repage " + c.operation + " " + expected;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto read = [](const std::string& path) {
      std::FILE* f = std::fopen(path.c_str(), "rb");
      std::vector<std::uint8_t> all;
      if (f == nullptr) return all;
      int ch;
      while ((ch = std::fgetc(f)) != EOF) all.push_back(static_cast<std::uint8_t>(ch));
      std::fclose(f);
      // Only the last 7 * 5 * 3 = 105 bytes are compared, since the two programs need not write
      // the same header text.
      return std::vector<std::uint8_t>(all.end() - 7 * 5 * 3, all.end());  // the pixels after the header
    };
    EXPECT_EQ(read(drawn), read(expected)) << c.what;
  }
}

// A path sub-block of lines in 28.4, without runs.
struct PathLine {
  // Ends of the line in sixteenths of a pixel: 1600 is pixel 100.
  LONG x0, y0, x1, y1;
};
struct PathBlock {
  std::vector<std::uint8_t> bytes;
  OURPATHOBJ record;
  // Type, count of lines and size of the whole block in the header, then one record a line with
  // its four coordinates as little-endian numbers. The record given to the driver points into
  // `bytes`, so the block must outlive the call.
  explicit PathBlock(const std::vector<PathLine>& lines)
      : bytes(path_packet::kHeaderSize + path_packet::kRecordHeader * lines.size()) {
    lumaro::StoreLE32(bytes.data(), BLOCK_PATH);
    lumaro::StoreLE32(bytes.data() + path_packet::kCount, static_cast<std::uint32_t>(lines.size()));
    lumaro::StoreLE32(bytes.data() + path_packet::kSize, static_cast<std::uint32_t>(bytes.size()));
    std::size_t at = path_packet::kHeaderSize;
    for (const PathLine& l : lines) {
      const LONG v[4] = {l.x0, l.y0, l.x1, l.y1};
      for (int k = 0; k < 4; ++k) lumaro::StoreLE32(bytes.data() + at + 4 * k, static_cast<std::uint32_t>(v[k]));
      at += path_packet::kRecordHeader;
    }
    record.lineCount = static_cast<std::uint32_t>(lines.size());
    record.pieces = {bytes.data()};
  }
};

// Strokes, fills and lines are sent again for each clip rectangle. The area is registered as
// colour first, and only outputs on the colour page are counted.
TEST_F(RectangleRoadTest, PathsAndLinesAreDrawnPerClipRectangle) {
  ColourUnder(0, 0, 200, 200);
  PathBlock path({{0, 0, 1600, 0}, {1600, 0, 1600, 1600}, {1600, 1600, 0, 0}});
  Clip clip({{0, 0, 50, 50}, {60, 0, 120, 50}});
  OURBRUSHOBJ pen, hatch;
  pen.solidColor = 0x0000FF;
  hatch.kind = kBrushHatch;
  hatch.hatch = 1, hatch.color1 = 0x00FF00, hatch.color2 = 0xFFFFFF;
  // Two little-endian 32-bit lengths, 3 and 2, which is why styleCount is 2 although the array has
  // 8 bytes.
  const std::uint8_t dash[8] = {3, 0, 0, 0, 2, 0, 0, 0};
  LA_INFO dashed;
  dashed.styleCount = 2;
  dashed.style = dash;
  // A dashed pen on an opaque background over a hatched fill: for every
  // clip rectangle an opaque fill, then a transparent dashed outline.
  ASSERT_TRUE(UMStrokeAndFillPath(job_, &path.record, &clip.record, &pen, &dashed, &hatch, nullptr, 0x0D0D, 0));
  const auto colourOutputs = [] {
    std::vector<OutputCall> on;
    for (const OutputCall& o : g_outputs)
      if (o.page == "colour") on.push_back(o);
    return on;
  };
  std::vector<OutputCall> colour = colourOutputs();
  ASSERT_EQ(colour.size(), 4u);
  // Two outputs for each of the two clip rectangles. The fill has to come before the outline, and
  // the outline has to be transparent, or its gaps would be painted over the hatching.
  for (int i = 0; i < 4; i += 2) {
    EXPECT_EQ(colour[i].style, kStyleAlternatePolygon);
    EXPECT_TRUE(colour[i].withBrush && !colour[i].withPen && colour[i].opaque) << i;
    EXPECT_TRUE(colour[i + 1].withPen && !colour[i + 1].withBrush && !colour[i + 1].opaque) << i;
    EXPECT_TRUE(colour[i + 1].dashed) << i;
    // Three joined lines give four points: the start of the first and the end of each. The second
    // point is 1600 / 16 = 100 across.
    ASSERT_EQ(colour[i].points.size(), 4u);
    EXPECT_EQ(colour[i].points[1].x, 100);
  }
  // A winding fill alone: one output per clip rectangle, with no pen.
  g_outputs.clear();
  // The last argument selects the filling rule: 2 gives the winding polygon, where the
  // stroke-and-fill call above with 0 gave the alternate one.
  ASSERT_TRUE(UMFillPath(job_, &path.record, &clip.record, &hatch, nullptr, 0x0D0D, 2));
  colour = colourOutputs();
  ASSERT_EQ(colour.size(), 2u);
  EXPECT_EQ(colour[0].style, kStyleWindingPolygon);
  EXPECT_FALSE(colour[0].withPen);

  // A line from far outside the 16-bit box: clipped into it, as a polyline
  // with the pen, once per clip rectangle.
  g_outputs.clear();
  ASSERT_TRUE(UMLineTo(job_, &clip.record, &pen, -100000, 10, 40, 10, nullptr, 0x0D0D));
  colour = colourOutputs();
  ASSERT_EQ(colour.size(), 2u);
  EXPECT_EQ(colour[0].style, kStylePolyline);
  EXPECT_TRUE(colour[0].withPen);
  // The start at -100000 is moved to the edge of the 16-bit range, -32768, and the end at 40
  // stays. The line is level, so its y of 10 is the same at the new start.
  EXPECT_EQ(colour[0].points.front().x, -32768);
  EXPECT_EQ(colour[0].points.back().x, 40);

  // A path whose record runs past its sub-block fails with nothing drawn.
  g_outputs.clear();
  // The count is raised to 9 in the block and in the record alike, while the block still has room
  // for 3 lines. The two numbers agree, so only a check against the block's size can refuse the
  // path.
  lumaro::StoreLE32(path.bytes.data() + path_packet::kCount, 9);
  path.record.lineCount = 9;
  EXPECT_FALSE(UMStrokePath(job_, &path.record, &clip.record, &pen, nullptr, nullptr, 0x0D0D));
  EXPECT_TRUE(g_outputs.empty());
}

}  // namespace
}  // namespace gdibridge_test
