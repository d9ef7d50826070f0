// Run-slice lines: the set-up of the line record, its cutting at band rows,
// and the integer geometry beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "printing/render/bandmill/line_geometry.h"
#include "printing/render/bandmill/run_slice.h"
#include "printing/render/bandmill/tests/drawing_calls.h"
#include "printing/render/bandmill/tests/replay_harness.h"

namespace bandmill::test {
namespace {

using Pixels = std::vector<std::pair<int, int>>;

// The record walked as a line drawer walks it: the pixels in drawing order
// and the middle runs' lengths.
struct Walk {
  Pixels pixels;
  std::vector<int> middle;
};

Walk WalkLine(const RunSliceLine& l) {
  Walk w;
  int x = l.startX, y = l.startY;
  auto run = [&](int n) {
    for (int i = 0; i < n; ++i) {
      w.pixels.emplace_back(x, y);
      x += l.runStepX, y += l.runStepY;
    }
  };
  auto correct = [&] { x += l.correctionX, y += l.correctionY; };
  if (l.firstRun != 0) {
    run(l.firstRun);
    correct();
  }
  int error = l.initialError;
  for (int m = 0; m < l.middleRuns; ++m) {
    const int n = error >= 0 ? l.wholeRun + 1 : l.wholeRun;
    error += error >= 0 ? l.adjustDown : l.adjustUp;
    w.middle.push_back(n);
    run(n);
    correct();
  }
  run(l.lastRun);
  return w;
}

std::pair<int, int> P(int a, int b) { return {a, b}; }

RunSliceLine LineFrom(int x1, int y1, int x2, int y2, bool keep) {
  RunSliceLine l;
  SetUpRunSliceLine(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
                    static_cast<std::int16_t>(y2), &l, keep);
  return l;
}

TEST(RunSlice, SetUpOfTheExampleLines) {
  const RunSliceLine l = LineFrom(0, 0, 10, 3, false);
  EXPECT_EQ(l.firstRun, 2);
  EXPECT_EQ(l.lastRun, 2);
  EXPECT_EQ(l.middleRuns, 2);
  EXPECT_EQ(l.wholeRun, 3);
  EXPECT_EQ(l.initialError, -6);
  EXPECT_EQ(l.adjustUp, 0);
  EXPECT_EQ(l.adjustDown, -6);
  EXPECT_EQ(P(l.runStepX, l.runStepY), P(1, 0));
  EXPECT_EQ(P(l.correctionX, l.correctionY), P(0, 1));
  // The recorder's state of the same line: slice step (0, 1).
  const RunSliceState s = SetUpRunSliceState(0, 0, 10, 3, false);
  EXPECT_EQ(P(s.sliceStepX, s.sliceStepY), P(0, 1));
  EXPECT_EQ(s.error, -6);
  EXPECT_EQ(s.longChange, -6);
  EXPECT_EQ(s.shortChange, 0);

  // Major = 2 x minor: runs of straight steps downwards, of diagonal steps
  // (A and B exchanged) upwards.
  const RunSliceLine down = LineFrom(0, 0, 10, 5, false), up = LineFrom(0, 5, 10, 0, false);
  EXPECT_EQ(P(down.runStepX, down.runStepY), P(1, 0));
  EXPECT_EQ(P(up.runStepX, up.runStepY), P(1, -1));

  // A styled line keeps its start with negated steps; an unstyled one starts
  // at its left end.
  const RunSliceLine styled = LineFrom(10, 0, 0, 0, true), plain = LineFrom(10, 0, 0, 0, false);
  EXPECT_EQ(P(styled.startX, styled.runStepX), P(10, -1));
  EXPECT_EQ(P(plain.startX, plain.runStepX), P(0, 1));
}

TEST(RunSlice, PixelListsOfTheExampleLines) {
  struct Case {
    const char* what;
    int x1, y1, x2, y2;
    bool keep;
    Pixels pixels;
  };
  const Case cases[] = {
      {"(0,0)-(10,3): (8,3) on row 3", 0, 0, 10, 3, false,
       {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 3}, {9, 3}}},
      {"(0,0)-(10,0): one run", 0, 0, 10, 0, false,
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}},
      {"(0,0)-(4,2): straight runs", 0, 0, 4, 2, false, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
      {"(0,2)-(4,0): diagonal runs", 0, 2, 4, 0, false, {{0, 2}, {1, 2}, {2, 1}, {3, 1}}},
      {"(0,0)-(10,5)", 0, 0, 10, 5, false,
       {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 4}, {8, 4}, {9, 5}}},
      {"(0,5)-(10,0)", 0, 5, 10, 0, false,
       {{0, 5}, {1, 5}, {2, 4}, {3, 4}, {4, 3}, {5, 3}, {6, 2}, {7, 2}, {8, 1}, {9, 1}}},
      {"(10,3)-(0,0) unstyled: the line above", 10, 3, 0, 0, false,
       {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 3}, {9, 3}}},
      {"(10,3)-(0,0) keeping its direction", 10, 3, 0, 0, true,
       {{10, 3}, {9, 3}, {8, 2}, {7, 2}, {6, 2}, {5, 1}, {4, 1}, {3, 1}, {2, 0}, {1, 0}}},
      {"styled (10,0)-(0,0)", 10, 0, 0, 0, true,
       {{10, 0}, {9, 0}, {8, 0}, {7, 0}, {6, 0}, {5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WalkLine(LineFrom(c.x1, c.y1, c.x2, c.y2, c.keep)).pixels, c.pixels);
  }
}

// Every line within 40 pixels each way, both ways round: 8-connected
// pixels from the start point, as many as the longer extent, the end point
// left out, both axes stepped monotonically to the end, and middle runs of
// the whole run or one more.
TEST(RunSlice, EveryShortLineWalksItsRunsToItsEndPoint) {
  for (bool keep : {false, true}) {
    for (int dx = -40; dx <= 40; ++dx) {
      for (int dy = -40; dy <= 40; ++dy) {
        SCOPED_TRACE(testing::Message() << "dx " << dx << " dy " << dy << " keep " << keep);
        const int x1 = 50, y1 = 60, x2 = x1 + dx, y2 = y1 + dy;
        const RunSliceLine l = LineFrom(x1, y1, x2, y2, keep);
        const Walk w = WalkLine(l);
        const bool fromStart = keep || x2 >= x1;
        const std::pair<int, int> start = fromStart ? std::make_pair(x1, y1) : std::make_pair(x2, y2);
        const std::pair<int, int> end = fromStart ? std::make_pair(x2, y2) : std::make_pair(x1, y1);
        const int major = std::max(std::abs(dx), std::abs(dy));
        ASSERT_EQ(static_cast<int>(w.pixels.size()), major);
        if (major == 0) continue;
        ASSERT_EQ(w.pixels.front(), start);
        ASSERT_EQ(std::count(w.pixels.begin(), w.pixels.end(), end), 0);
        // Each step, and the step from the last pixel to the end point, moves
        // one pixel along the major axis and at most one along the minor one.
        Pixels path = w.pixels;
        path.push_back(end);
        int minorSteps = 0;
        for (std::size_t i = 1; i < path.size(); ++i) {
          const int sx = path[i].first - path[i - 1].first, sy = path[i].second - path[i - 1].second;
          ASSERT_TRUE(std::abs(sx) <= 1 && std::abs(sy) <= 1 && (sx != 0 || sy != 0)) << "step " << i;
          ASSERT_TRUE(sx == 0 || sx == (end.first > start.first ? 1 : -1)) << "step " << i;
          ASSERT_TRUE(sy == 0 || sy == (end.second > start.second ? 1 : -1)) << "step " << i;
          minorSteps += std::abs(dx) >= std::abs(dy) ? std::abs(sy) : std::abs(sx);
        }
        ASSERT_EQ(minorSteps, std::min(std::abs(dx), std::abs(dy)));
        for (int n : w.middle) ASSERT_TRUE(n == l.wholeRun || n == l.wholeRun + 1) << n;
      }
    }
  }
}

// Cut at band rows, the pieces of a line draw its pixels exactly once: each
// piece on its band's rows, the state continuing where the piece stops.
TEST(RunSlice, PiecesCutAtBandRowsJoinWithoutGapOrOverlap) {
  std::mt19937 random(27);
  std::uniform_int_distribution<int> coordinate(0, 299), height(1, 40);
  for (int trial = 0; trial < 3000; ++trial) {
    const int x1 = coordinate(random), y1 = coordinate(random), x2 = coordinate(random), y2 = coordinate(random);
    const int bandHeight = height(random);
    const bool styled = trial % 2 == 1;
    SCOPED_TRACE(testing::Message() << "(" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ") bands of "
                                    << bandHeight << (styled ? " styled" : ""));
    RunSliceState state = SetUpRunSliceState(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                                             static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2), styled);
    const Pixels whole = WalkLine(LineOfState(state)).pixels;
    Pixels joined;
    const int step = state.y2 >= state.y1 ? 1 : -1;
    for (int band = state.y1 / bandHeight, guard = 0;; band += step, ++guard) {
      ASSERT_LT(guard, 400);
      const auto first = static_cast<std::uint16_t>(band * bandHeight);
      const auto last = static_cast<std::uint16_t>(first + bandHeight - 1);
      RunSliceState piece;
      const bool more = StepRunSliceState(first, last, &state, &piece);
      const Pixels drawn = WalkLine(LineOfState(piece)).pixels;
      for (const auto& p : drawn) ASSERT_TRUE(p.second >= first && p.second <= last) << p.first << "," << p.second;
      // The pixels a piece covers: up to the state's new current point.
      const int covered = std::max(std::abs(state.x1 - piece.x1), std::abs(state.y1 - piece.y1));
      ASSERT_EQ(covered, static_cast<int>(drawn.size()));
      joined.insert(joined.end(), drawn.begin(), drawn.end());
      if (!more) break;
    }
    ASSERT_EQ(joined, whole);
  }
}

TEST(RunSlice, VerticalLineThroughThreeBandsEndsItsRecordsAtTheBandRows) {
  auto recorded = RecordEntries(MakePage(64, 3, 100, 100), [](RBPAGEHANDLE* h, void* device) {
    DrawingCalls d(h, device);
    RBPHYSPEN pen = d.Pen(0, 0);
    d.Polyline({{5, 90}, {5, 250}}, &pen);
  });
  SpoolDecoder decoded(recorded->host.spool, recorded->topIndex);
  ASSERT_TRUE(decoded.ok());
  // Band 1 starts at (5, 90): a line down 10 rows to 100; band 2 from row 100
  // to 200; band 3 from 200 to 250.
  auto lines = [&](std::uint16_t band) {
    std::vector<std::string> out;
    for (const std::string& r : decoded.BandRecords(band)) {
      if (r.rfind("22 ", 0) == 0 || r.rfind("20 ", 0) == 0) out.push_back(r);
    }
    return out;
  };
  EXPECT_EQ(lines(1), std::vector<std::string>{"22 0a 00"});
  EXPECT_EQ(lines(2), std::vector<std::string>{"22 64 00"});
  EXPECT_EQ(lines(3), std::vector<std::string>{"22 32 00"});
}

TEST(LineGeometry, RoundingSinesAndClipping) {
  EXPECT_EQ(MulDivRound(7, 1, 2), 4);
  EXPECT_EQ(MulDivRound(-7, 1, 2), -4);
  EXPECT_EQ(MulDivRound(5, 3, -2), -8);
  EXPECT_EQ(MulDivRound(3, 4, 0), 32767);
  EXPECT_EQ(MulDivRound(-3, 4, 0), -32767);
  EXPECT_EQ(SinTenths(1000, 300), 500);
  EXPECT_EQ(SinTenths(1000, 2100), -500);
  EXPECT_EQ(CosTenths(1000, 0), 1000);
  EXPECT_EQ(SinTenths(100, 15), 3);
  EXPECT_EQ(SinTenths(1000, -900), -1000);
  EXPECT_EQ(CosTenths(1000, 1800), -1000);

  struct Case {
    const char* what;
    std::int16_t x1, y1, x2, y2;
    bool outside;
    std::int16_t cx1, cy1, cx2, cy2;
  };
  const QXRECT box{10, 10, 20, 20};
  const Case cases[] = {
      {"inside stays", 12, 12, 15, 18, false, 12, 12, 15, 18},
      {"both above", 0, 0, 30, 5, true, 0, 0, 0, 0},
      {"through the box", 0, 15, 30, 15, false, 10, 15, 19, 15},
      {"down onto the last row", 15, 0, 15, 30, false, 15, 10, 15, 19},
      {"slanted corner to corner", 0, 0, 30, 30, false, 10, 10, 19, 19},
      {"missing the corner", 0, 12, 12, 0, true, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::int16_t x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    EXPECT_EQ(ClipSegment(&x1, &y1, &x2, &y2, box), c.outside);
    if (!c.outside) {
      EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{c.cx1, c.cy1, c.cx2, c.cy2}));
    }
  }
}

}  // namespace
}  // namespace bandmill::test
