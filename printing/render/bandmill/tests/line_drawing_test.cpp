// The line procedure of the built-in layouts: the pixels of a line record,
// pen styles and custom dashes with their phase, opaque gaps, raster
// operations, partial bands, and records a corrupt list could hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "printing/render/bandmill/line_dash.h"
#include "printing/render/bandmill/procedure_tables.h"
#include "printing/render/bandmill/rop_tables.h"
#include "printing/render/bandmill/band_output.h"
#include "printing/render/bandmill/tests/context_fixture.h"
#include "printing/render/bandmill/tests/replay_harness.h"

namespace bandmill::test {
namespace {

PAGESTUFFtag DashedPage(std::uint8_t dashScale) {
  PAGESTUFFtag page = MakePage(64, 1, 8, 8);
  page.dashScaleX = page.dashScaleY = dashScale;
  return page;
}

// An 8-bit band without a palette: a pixel holds the red byte of its colour,
// so a black pen leaves 0 on a band of 0xFF.
struct LineBand {
  explicit LineBand(std::uint16_t width = 300, std::uint16_t rows = 40, std::uint8_t dashScale = 1,
                    std::uint32_t renderer = 10)
      : f(renderer, width, rows, 1, nullptr, DashedPage(dashScale)) {
    std::fill(f.bits.begin(), f.bits.end(), 0xFF);
    f.c->rop3 = 0xF0;  // the pen as it is
  }
  void Draw(int x1, int y1, int x2, int y2, bool keep = false) {
    RunSliceLine line;
    SetUpRunSliceLine(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
                      static_cast<std::int16_t>(y2), &line, keep);
    DrawRecord(line);
  }
  void DrawRecord(const RunSliceLine& line) {
    f.c->line = &line;
    EXPECT_EQ(f.c->drawLine(f.c), 0);
    f.c->line = nullptr;
  }
  // Row y's pixels from x0 as a string: '#' pen (0), '.' untouched (0xFF),
  // anything else as 'o'.
  std::string Row(int y, int x0, int n) {
    std::string s;
    for (int x = x0; x < x0 + n; ++x) {
      const std::uint8_t v = f.Row(y)[x];
      s += v == 0 ? '#' : v == 0xFF ? '.' : 'o';
    }
    return s;
  }
  // Lengths of the runs of equal pixels along row y.
  std::vector<int> Runs(int y, int x0, int n) {
    const std::string s = Row(y, x0, n);
    std::vector<int> runs;
    for (std::size_t i = 0; i < s.size();) {
      std::size_t j = i;
      while (j < s.size() && s[j] == s[i]) ++j;
      runs.push_back(static_cast<int>(j - i));
      i = j;
    }
    return runs;
  }
  ContextFixture f;
};

TEST(LineDrawing, EachLayoutDrawsTheLinesPixels) {
  // (0,0)-(10,3) in every layout: its ten pixels and nothing else.
  const std::vector<std::pair<int, int>> pixels = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1},
                                                   {5, 2}, {6, 2}, {7, 2}, {8, 3}, {9, 3}};
  for (std::uint32_t renderer : {0u, 4u, 10u, 15u}) {
    SCOPED_TRACE(renderer);
    LineBand b(32, 6, 1, renderer);
    const bool oneBit = renderer == 0 || renderer == 4;
    const int planes = (renderer == 4 || renderer == 15) ? 3 : 1;
    b.Draw(0, 0, 10, 3);
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 32; ++x) {
        const bool on = std::count(pixels.begin(), pixels.end(), std::make_pair(x, y)) == 1;
        for (int k = 0; k < planes; ++k) {
          const std::uint8_t* row = b.f.Row(y, k);
          const bool black = oneBit ? (row[x / 8] & (0x80 >> (x % 8))) == 0 : row[x] == 0;
          const bool white = oneBit ? !black : row[x] == 0xFF;
          ASSERT_TRUE(on ? black : white) << x << "," << y << " plane " << k;
        }
      }
    }
  }
}

TEST(LineDrawing, PenStylesAndTheDashPhase) {
  struct Case {
    const char* what;
    std::uint8_t style;
    std::uint8_t scale;
    std::vector<int> runs;  // along row 0 from column 0, 200 pixels drawn
  };
  const Case cases[] = {
      {"dash at scale 4: 80 on, 32 off", 1, 4, {80, 32, 80, 108}},
      {"dot at scale 1", 2, 1, {4, 4, 4, 4}},
      {"dash-dot at scale 2", 3, 2, {28, 16, 8, 16, 28}},
      {"dash-dot-dot at scale 1", 4, 1, {14, 8, 4, 4, 4, 8, 14}},
      {"solid", 0, 4, {200, 100}},
      {"inside frame draws solid", 6, 4, {200, 100}},
      {"styles above 6 draw solid", 9, 4, {200, 100}},
      {"null pen draws nothing", 5, 1, {300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineBand b(300, 2, c.scale);
    b.f.c->penStyle = c.style;
    b.Draw(0, 0, 200, 0);
    std::vector<int> runs = b.Runs(0, 0, 300);
    if (c.runs.size() < runs.size()) runs.resize(c.runs.size());
    EXPECT_EQ(runs, c.runs);
  }
  // The phase goes on from line to line modulo the unscaled period: after 200
  // pixels of a dash (period 28) it is 4, so the next line at scale 4 starts
  // 4 pixels into its first dash.
  LineBand b(300, 2, 4);
  b.f.c->penStyle = 1;
  b.Draw(0, 0, 200, 0);
  EXPECT_EQ(b.f.c->dashPhase, 200 % 28);
  b.Draw(0, 1, 150, 1);
  EXPECT_EQ(b.Runs(1, 0, 150), (std::vector<int>{76, 32, 42}));
  // A null pen leaves the phase.
  b.f.c->penStyle = 5;
  b.f.c->dashPhase = 9;
  b.Draw(0, 1, 50, 1);
  EXPECT_EQ(b.f.c->dashPhase, 9);
}

TEST(LineDrawing, CustomDashesReplaceTheStyle) {
  struct Case {
    const char* what;
    std::vector<std::uint32_t> lengths;
    const char* first12;  // the first 12 of 40 pixels drawn
  };
  const Case cases[] = {
      {"three on, two off", {3, 2}, "###..###..##"},
      {"zero-length segments are stepped past", {0, 2, 3, 0, 0, 1}, "..###...###."},
      {"lengths that add up to 0 draw solid", {0, 0, 0}, "############"},
      {"no lengths draw solid", {}, "############"},
      {"an odd count runs on into the next period", {5, 2, 3}, "#####..#####"},
      {"huge lengths neither overflow nor hang", {0xFFFFFFFFu, 1}, "############"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineBand b(50, 2, 1);
    b.f.c->penStyle = 1;  // replaced by the custom dash
    ASSERT_TRUE(SetContextDash(b.f.c, c.lengths.data(), static_cast<std::uint32_t>(c.lengths.size())));
    b.Draw(0, 0, 40, 0);
    EXPECT_EQ(b.Row(0, 0, 12), c.first12);
    EXPECT_EQ(b.Row(0, 40, 10), "..........");
  }
}

TEST(LineDrawing, OpaqueGapsTakeTheBackgroundColour) {
  LineBand b(60, 2, 1);
  b.f.c->penStyle = 2;  // 4 on, 4 off
  b.f.c->backgroundMode = 2;
  b.f.c->background = 0x000080;  // red byte 0x80
  DeriveColourLevels(b.f.c);
  b.Draw(0, 0, 16, 0);
  EXPECT_EQ(b.Row(0, 0, 20), "####oooo####oooo....");
  EXPECT_EQ(b.f.Row(0)[5], 0x80);
}

// Under each of the 256 operations a pen pixel is the operation on the
// destination, the source 0 and the pen: its level (kind 2) or components
// (kind 3), or its on or off bit (kind 0).
TEST(LineDrawing, EveryOperationCombinesThePenWithTheDestination) {
  for (std::uint32_t renderer : {0u, 10u, 15u}) {
    for (int rop = 0; rop < 256; ++rop) {
      SCOPED_TRACE(testing::Message() << "renderer " << renderer << " rop " << rop);
      LineBand b(16, 1, 1, renderer);
      for (std::size_t i = 0; i < b.f.bits.size(); ++i) b.f.bits[i] = static_cast<std::uint8_t>(i * 53 + 17);
      const std::vector<std::uint8_t> before = b.f.bits;
      b.f.c->rop3 = static_cast<std::uint8_t>(rop);
      b.f.c->foreground = renderer == 0 ? 0xFFFFFF : 0x3C96E1;
      DeriveColourLevels(b.f.c);
      b.Draw(0, 0, 16, 0);
      if (renderer == 0) {
        // A white pen is on everywhere.
        for (int x = 0; x < 16; ++x) {
          const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
          const std::uint8_t want = RopByteTable[rop](before[x / 8], 0, 0xFF);
          ASSERT_EQ(b.f.bits[x / 8] & bit, want & bit) << x;
        }
        continue;
      }
      const int planes = renderer == 15 ? 3 : 1;
      for (int k = 0; k < planes; ++k) {
        const std::uint8_t pen = renderer == 15 ? static_cast<std::uint8_t>(0x3C96E1 >> (8 * k)) : 0xE1;
        for (int x = 0; x < 16; ++x) {
          const std::size_t at = static_cast<std::size_t>(k * b.f.c->band.widthBytes + x);
          ASSERT_EQ(b.f.bits[at], RopByteTable[rop](before[at], 0, pen)) << "plane " << k << " x " << x;
        }
      }
    }
  }
}

TEST(LineDrawing, PatternXorInvertsWhereTheMonoPenIsOn) {
  ContextFixture f(0, 32, 2);
  std::fill(f.bits.begin(), f.bits.end(), 0xF0);
  f.c->rop3 = 0x5A;
  f.c->foreground = 0xFFFFFF;  // level 255: the pen is on everywhere
  DeriveColourLevels(f.c);
  RunSliceLine line;
  SetUpRunSliceLine(0, 1, 16, 1, &line, false);
  f.c->line = &line;
  f.c->drawLine(f.c);
  EXPECT_EQ(f.Row(1)[0], 0x0F);
  EXPECT_EQ(f.Row(1)[1], 0x0F);
  EXPECT_EQ(f.Row(1)[2], 0xF0);
  EXPECT_EQ(f.Row(0)[0], 0xF0);
}

TEST(LineDrawing, PartialBandsLeaveOtherRowsAndKeepTheDashGoing) {
  // A dotted diagonal through rows 0 to 19, of which only rows 8 to 11 are
  // rendered: the pixels there are those of the whole line.
  LineBand whole(40, 20), part(40, 4);
  for (LineBand* b : {&whole, &part}) b->f.c->penStyle = 2;
  part.f.c->bandRect[1] = 8, part.f.c->bandRect[3] = 12;
  part.f.c->partialBand = 1;
  whole.Draw(0, 0, 20, 20);
  part.Draw(0, 0, 20, 20);
  for (int y = 8; y < 12; ++y) EXPECT_EQ(part.Row(y - 8, 0, 40), whole.Row(y, 0, 40)) << y;
}

// Records a corrupt list could hold: runs that do not add up to the line's
// distances, runs walking out of the band and the bitmap, negative runs. None
// may write outside the bitmap (the sanitizers watch), none may run for
// longer than its longer extent.
TEST(LineDrawing, CorruptRecordsStayInsideTheBitmapAndEnd) {
  struct Case {
    const char* what;
    RunSliceLine line;
    int mostPixels;
  };
  auto record = [](std::int16_t x, std::int16_t y, std::int16_t ex, std::int16_t ey, std::int16_t rx, std::int16_t ry,
                   std::int16_t first, std::int16_t middle, std::int16_t whole, std::int16_t last) {
    RunSliceLine l{};
    l.startX = x, l.startY = y, l.endX = ex, l.endY = ey;
    l.runStepX = rx, l.runStepY = ry;
    l.correctionY = 1;
    l.firstRun = first, l.middleRuns = middle, l.wholeRun = whole, l.lastRun = last;
    l.initialError = -1, l.adjustUp = 0, l.adjustDown = -2;
    return l;
  };
  const Case cases[] = {
      {"32767 middle runs of 32767 pixels", record(0, 0, 5, 0, 1, 0, 1, 32767, 32767, 1), 6},
      {"runs off the right of the bitmap", record(20, 2, 30000, 2, 1, 0, 30000, 0, 0, 0), 30000},
      {"runs up out of the band", record(3, 3, 3, -20000, 0, -1, 20000, 0, 0, 0), 20001},
      {"starting far left of the bitmap", record(-30000, 1, 30000, 1, 1, 0, 32767, 0, 0, 32767), 60001},
      {"negative runs", record(1, 1, 2, 9, 0, 1, -5, -3, -7, -2), 0},
      {"steps of 2", record(0, 0, 40, 40, 2, 2, 40, 0, 0, 0), 41},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineBand b(32, 6);
    b.DrawRecord(c.line);
    const long drawn = std::count(b.f.bits.begin(), b.f.bits.end(), 0);
    EXPECT_LE(drawn, c.mostPixels);
  }
}

// The same through a recorded band list: prepared line states a corrupt
// spool could hold, replayed into a band of 16 rows.
TEST(LineDrawing, CorruptPreparedLineStatesInAListStayInsideTheBand) {
  auto recorded = Record(MakePage(64, 2, 16, 16), [](PageDrawer& d) {
    RBBandOutput* band = d.page()->band(1);
    band->SetRopBrush(0xF0, 0);
    auto state = [](std::int16_t x, std::int16_t y, std::int16_t dx, std::int16_t dy, std::int16_t first,
                    std::int16_t middle, std::int16_t length, std::int16_t last) {
      RunSliceState s;
      s.x1 = x, s.y1 = y, s.x2 = static_cast<std::int16_t>(x + dx), s.y2 = static_cast<std::int16_t>(y + dy);
      s.runStepX = 1, s.sliceStepY = 1;
      s.firstRun = first, s.middleRuns = middle, s.runLength = length, s.lastRun = last;
      s.error = -1, s.longChange = -2;
      return s;
    };
    band->LineState(state(2, 18, 10, 3, 30000, 32767, 32767, 30000));  // runs far beyond its distances
    band->LineState(state(60, 30, 1000, 900, 1000, 0, 0, 0));           // off the right and the bottom
    band->LineState(state(-100, 17, 5, 0, 32767, 1, 1, 1));
  });
  ASSERT_EQ(recorded->closeResult, 0);
  for (std::uint32_t renderer : {0u, 15u}) {
    std::vector<std::int16_t> results;
    Replay(*recorded, renderer, 1, nullptr, &results);
    EXPECT_EQ(results, (std::vector<std::int16_t>{1, 0}));  // the first band has no list
  }
}

}  // namespace
}  // namespace bandmill::test
