// Measuring replicated pictures: the horizontal block size and pattern that
// CheckPixelCounts finds, and the blocks SetReplicationArrays cuts.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "printing/plugins/upscaleutil/tests/dib_picture.h"
#include "printing/plugins/upscaleutil/upscaleutil.h"

namespace {

using upscaleutil_test::ColourOf;
using upscaleutil_test::DibPicture;

// A picture of `height` equal rows made of runs of the given lengths, each
// run a colour of its own.
DibPicture RowsOfRuns(const std::vector<int>& runs, int height) {
  const int width = std::accumulate(runs.begin(), runs.end(), 0);
  DibPicture p(width, height);
  for (int y = 0; y < height; ++y) {
    int x = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      for (int n = 0; n < runs[i]; ++n) p.Set(x++, y, ColourOf(static_cast<std::uint32_t>(i + 1)));
    }
  }
  return p;
}

ResSynState FreshState() {
  ResSynState s{};
  s.horizontalBlock = 1;
  return s;
}

std::vector<int> Repeat(const std::vector<int>& pattern, int times, std::vector<int> tail = {}) {
  std::vector<int> runs;
  for (int i = 0; i < times; ++i) runs.insert(runs.end(), pattern.begin(), pattern.end());
  runs.insert(runs.end(), tail.begin(), tail.end());
  return runs;
}

TEST(CheckPixelCounts, BlockSizesAndPatterns) {
  struct Case {
    const char* what;
    std::vector<int> runs;
    std::uint16_t factor;
    std::uint16_t pattern;
    std::uint32_t longRunsFirst;
  };
  const Case cases[] = {
      // No change at all: the width plus 200.
      {"a single colour", {23}, 223, 0, 0},
      // Only short blocks: the smallest short total never changes and no
      // pattern is known, so the pattern is the width over the block size.
      {"exact blocks of 4", Repeat({4}, 6), 4, 6, 0},
      {"blocks of 4, 4, 5", Repeat({4, 4, 5}, 4, {4}), 4, 2, 0},
      {"blocks of 5, 4, 5, 5, 4: the long ones are the main ones", Repeat({5, 4, 5, 5, 4}, 3, {5}), 4, 1, 1},
      // Runs of 1 everywhere: as many changes as (width / 1) / 1 allows are
      // not more, so the picture is not repeated.
      {"no repetition", Repeat({1}, 12), 201, 0, 0},
      // Blocks of 2 are repeated but outside 3 to 8: no pattern is measured.
      {"blocks of 2", Repeat({2}, 8), 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DibPicture p = RowsOfRuns(c.runs, 5);
    ResSynState state = FreshState();
    std::uint16_t factor = 0, pattern = 0xFFFF;
    EXPECT_EQ(CheckPixelCounts(&state, &factor, &pattern, p.Top(), p.stride(), p.width(), p.height()), 0);
    EXPECT_EQ(factor, c.factor);
    EXPECT_EQ(state.horizontalBlock, c.factor);
    EXPECT_EQ(pattern, c.pattern);
    EXPECT_EQ(state.patternCount, c.pattern);
    EXPECT_EQ(state.longRunsFirst, c.longRunsFirst);
  }
}

// The shortest run over all five sample rows is the block size, and the row
// with the most changes (the first of equals) is the sample row.
TEST(CheckPixelCounts, SampleRows) {
  DibPicture p = RowsOfRuns(Repeat({8}, 4), 9);  // sample rows 0, 2, 4, 6 and 8
  for (int x = 0; x < 32; x += 4) p.Set(x, 4, ColourOf(static_cast<std::uint32_t>(100 + x)));
  for (int x = 0; x < 32; x += 4) p.Set(x, 6, ColourOf(static_cast<std::uint32_t>(200 + x)));
  ResSynState state = FreshState();
  std::uint16_t factor = 0, pattern = 0;
  CheckPixelCounts(&state, &factor, &pattern, p.Top(), p.stride(), p.width(), p.height());
  EXPECT_EQ(factor, 1 + 200) << "runs of 1 and 3 on row 4; 15 changes are not more than 32";
  EXPECT_EQ(state.sampleRow, p.At(0, 4));

  // A row between the sample rows is not looked at.
  DibPicture q = RowsOfRuns(Repeat({4}, 8), 9);
  q.Set(1, 3, ColourOf(999));
  state = FreshState();
  CheckPixelCounts(&state, &factor, &pattern, q.Top(), q.stride(), q.width(), q.height());
  EXPECT_EQ(factor, 4);
  EXPECT_EQ(state.sampleRow, q.At(0, 0));
}

// A known pattern stays when the next picture shows no long blocks.
TEST(CheckPixelCounts, AKnownPatternStaysWithoutLongBlocks) {
  ResSynState state = FreshState();
  std::uint16_t factor = 0, pattern = 0;
  DibPicture first = RowsOfRuns(Repeat({4, 4, 5}, 4, {4}), 5);
  CheckPixelCounts(&state, &factor, &pattern, first.Top(), first.stride(), first.width(), first.height());
  ASSERT_EQ(pattern, 2);
  DibPicture second = RowsOfRuns(Repeat({4}, 9), 5);
  CheckPixelCounts(&state, &factor, &pattern, second.Top(), second.stride(), second.width(), second.height());
  EXPECT_EQ(factor, 4);
  EXPECT_EQ(pattern, 2);
}

// Column blocks from a sample row, with the state set as CheckPixelCounts
// would leave it.
TEST(SetReplicationArrays, ColumnBlocks) {
  struct Case {
    const char* what;
    std::vector<int> runs;
    std::uint16_t block;
    std::uint16_t pattern;
    std::uint32_t longRunsFirst;
    std::vector<std::uint16_t> widths;
  };
  const Case cases[] = {
      {"exact blocks, the last run included", {4, 4, 4}, 4, 9, 0, {4, 4, 4}},
      {"main and other blocks as they come", {4, 4, 5, 4, 4, 5, 4}, 4, 2, 0, {4, 4, 5, 4, 4, 5, 4}},
      {"a run of 11 after an other block is cut into 4, 4, 3", {5, 11}, 4, 2, 0, {5, 4, 4, 3}},
      {"an other block where the pattern is due", {4, 4, 13}, 4, 2, 0, {4, 4, 5, 4, 4}},
      {"long runs first", {5, 5, 4, 5, 5, 4}, 4, 2, 1, {5, 5, 4, 5, 5, 4}},
      {"a short rest at the end", {4, 4, 6}, 4, 5, 0, {4, 4, 4, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DibPicture p = RowsOfRuns(c.runs, 1);
    ResSynState state = FreshState();
    state.horizontalBlock = c.block;
    state.patternCount = c.pattern;
    state.longRunsFirst = c.longRunsFirst;
    state.sampleRow = p.Top();
    std::vector<std::uint16_t> columns(p.width(), 0xEEEE), rows(1, 0xEEEE);
    std::uint16_t width = 0, height = 0, vertical = 0;
    EXPECT_EQ(SetReplicationArrays(&state, &width, &height, &vertical, columns.data(), rows.data(), p.Top(),
                                   p.stride(), 0, 1, p.width(), p.height()),
              0);
    ASSERT_EQ(width, c.widths.size());
    EXPECT_EQ(state.columnCount, width);
    EXPECT_EQ(std::vector<std::uint16_t>(columns.begin(), columns.begin() + width), c.widths);
  }
}

// Row blocks of a picture of blocks of the given heights, every block a
// colour of its own, measured as one piece drawn at row `start`.
void ExpectRowBlocks(const std::vector<int>& heights, std::uint16_t block, std::uint16_t pattern, std::uint16_t start,
                     const std::vector<std::uint16_t>& entries, std::uint16_t expectedVertical) {
  const int height = std::accumulate(heights.begin(), heights.end(), 0);
  DibPicture p(6, height);
  int y = 0;
  for (std::size_t i = 0; i < heights.size(); ++i) {
    for (int n = 0; n < heights[i]; ++n, ++y) {
      for (int x = 0; x < 6; ++x) p.Set(x, y, ColourOf(static_cast<std::uint32_t>(10 * i + x / 3 + 1)));
    }
  }
  ResSynState state = FreshState();
  std::uint16_t factor = 0, measured = 0;
  CheckPixelCounts(&state, &factor, &measured, p.Top(), p.stride(), p.width(), p.height());
  state.horizontalBlock = block;
  state.patternCount = pattern;
  std::vector<std::uint16_t> columns(p.width()), rows(p.height(), 0xEEEE);
  std::uint16_t width = 0, reduced = 0, vertical = 0;
  SetReplicationArrays(&state, &width, &reduced, &vertical, columns.data(), rows.data(), p.Top(), p.stride(), start,
                       static_cast<std::uint16_t>(height), p.width(), p.height());
  ASSERT_EQ(reduced, entries.size());
  EXPECT_EQ(state.rowCount, reduced);
  EXPECT_EQ(std::vector<std::uint16_t>(rows.begin(), rows.begin() + reduced), entries);
  EXPECT_EQ(vertical, expectedVertical);
  EXPECT_EQ(state.verticalBlock, expectedVertical);
}

TEST(SetReplicationArrays, RowBlocks) {
  struct Case {
    const char* what;
    std::vector<int> heights;
    std::uint16_t block;
    std::uint16_t pattern;
    std::vector<std::uint16_t> entries;  // start offset, then block heights
    std::uint16_t vertical;
  };
  const Case cases[] = {
      {"exact blocks of 4: offset 0, the last block open", {4, 4, 4, 4}, 4, 9, {0, 4, 4, 4}, 4},
      {"blocks of 4 and 5", {4, 5, 4, 4, 5}, 4, 9, {0, 4, 5, 4, 4}, 4},
      {"a long open run is cut and its last block left open", {4, 4, 12}, 4, 9, {0, 4, 4, 4, 4}, 4},
      // After two main blocks the pattern of 2 asks for an other block.
      {"a long open run cut with the pattern", {4, 4, 12}, 4, 2, {0, 4, 4, 5, 4}, 4},
      {"a shorter run lowers the block size", {4, 3, 3, 3}, 4, 9, {0, 4, 3, 3}, 3},
      // The block size falls below 3: the walk stops there.
      {"a run of 2 ends the walk", {4, 2, 4, 4}, 4, 9, {0, 4, 2}, 2},
      {"one block", {6}, 6, 9, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectRowBlocks(c.heights, c.block, c.pattern, 40, c.entries, c.vertical);
  }
}

// The job's first picture continues nothing, even when it is drawn at row 0
// (where a previous piece of height 0 would end): its short first block is
// its own, not the rest of an earlier one.
TEST(SetReplicationArrays, TheFirstPieceAtRowZeroContinuesNothing) {
  ExpectRowBlocks({3, 4, 4, 4}, 4, 9, 0, {0, 3, 4, 4}, 4);
  ExpectRowBlocks({3, 4, 4, 4}, 4, 9, 40, {0, 3, 4, 4}, 4);
}
}  // namespace
