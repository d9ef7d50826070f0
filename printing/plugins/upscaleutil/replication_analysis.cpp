// Measuring pictures that an application enlarged by repeating pixels:
// CheckPixelCounts finds the horizontal block size from the runs of equal
// pixels in five sample rows, and the pattern of short and long blocks that
// an enlargement by a factor that is not whole leaves; SetReplicationArrays
// cuts the picture into blocks of columns and rows, carrying the vertical
// phase from one band piece of a picture to the next.
#include <algorithm>

#include "printing/plugins/upscaleutil/upscaleutil.h"

namespace {

constexpr std::uint16_t kNotRepeated = 200;

bool SamePixel(const std::uint8_t* a, const std::uint8_t* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

const std::uint8_t* ImageRow(const std::uint8_t* top, std::int32_t stride, std::uint32_t row) {
  return top - static_cast<std::ptrdiff_t>(stride) * row;
}

// Calls each(length) for every run of equal pixels that a different pixel
// ends, and for the row's last run too when `withLast`.
template <typename Each>
void ForEachRun(const std::uint8_t* row, std::uint16_t width, bool withLast, Each each) {
  std::uint16_t run = 1;
  for (std::uint16_t x = 1; x < width; ++x) {
    if (SamePixel(row + 3 * x, row + 3 * (x - 1))) {
      ++run;
      continue;
    }
    each(run);
    run = 1;
  }
  if (withLast && width > 0) each(run);
}

// Block sizes written into a caller's array, never past its capacity.
struct BlockList {
  std::uint16_t* out;
  std::uint16_t capacity;
  std::uint16_t count = 0;
  void Put(std::uint16_t size) {
    if (count < capacity) out[count++] = size;
  }
  void TakeBack() {
    if (count > 0) --count;
  }
};

// Cuts a run that is neither a main nor an other block into main blocks,
// with an other block wherever the pattern is due, and a short rest.
// `k` counts the main blocks since the last other one.
void SplitLongRun(std::uint32_t length, std::uint16_t main, std::uint16_t other, std::uint16_t pattern,
                  std::uint16_t* k, BlockList* blocks) {
  while (true) {
    if (*k >= pattern && length >= static_cast<std::uint32_t>(main) + other) {
      blocks->Put(other);
      length -= other;
      *k = 0;
    }
    if (length == other) {
      blocks->Put(other);
      *k = 0;
      return;
    }
    ++*k;
    if (length < main) {
      blocks->Put(static_cast<std::uint16_t>(length));
      return;
    }
    blocks->Put(main);
    length -= main;
    if (length == 0) return;
  }
}

// A run of exactly a main or an other block is one block; others are cut.
void PutRun(std::uint32_t length, std::uint16_t main, std::uint16_t other, std::uint16_t pattern, std::uint16_t* k,
            BlockList* blocks) {
  if (length == main) {
    blocks->Put(main);
    ++*k;
  } else if (length == other) {
    blocks->Put(other);
    *k = 0;
  } else {
    SplitLongRun(length, main, other, pattern, k, blocks);
  }
}

// The pattern of short (f) and long (f + 1) blocks along the sample row: the
// number of short blocks between two long ones, or of long blocks between
// two short ones when the long blocks are the main ones.
void MeasurePattern(ResSynState* state, std::uint16_t width) {
  const std::uint16_t f = state->horizontalBlock;
  std::uint32_t shortTotal = 0, longTotal = 0;
  bool seenShort = false, seenLong = false, shortChanged = false;
  std::uint32_t smallestShort = width, smallestLong = width;
  ForEachRun(state->sampleRow, width, false, [&](std::uint16_t run) {
    if (run == f + 1) {
      longTotal += run;
      if (seenLong) {
        smallestShort = std::min(smallestShort, shortTotal);
        shortChanged = true;
      }
      shortTotal = 0;
      seenLong = true;
    } else if (run == f) {
      shortTotal += run;
      if (seenShort) smallestLong = std::min(smallestLong, longTotal);
      longTotal = 0;
      seenShort = true;
    } else {
      shortTotal = longTotal = 0;
      seenShort = seenLong = false;
    }
  });
  std::uint32_t q = smallestShort / f;
  if (q == 0) {
    q = smallestLong / (f + 1u);
    if (q != 0) {
      state->longRunsFirst = 1;
    } else {
      q = 1;
    }
  } else {
    state->longRunsFirst = 0;
  }
  if (!shortChanged && state->patternCount != 0) return;
  state->patternCount = static_cast<std::uint16_t>(std::min<std::uint32_t>(q, 0xFFFF));
}

}  // namespace

std::int32_t CheckPixelCounts(ResSynState* state, std::uint16_t* factor, std::uint16_t* patternCount,
                              const std::uint8_t* topRow, std::int32_t stride, std::uint16_t width,
                              std::uint16_t height) {
  if (state == nullptr || topRow == nullptr || width == 0 || height == 0) return 0;
  const std::uint32_t samples[5] = {0u, height / 4u, height / 2u, 3u * height / 4u, height - 1u};
  std::uint16_t shortest = width;
  int most = -1;
  for (std::uint32_t offset : samples) {
    const std::uint8_t* row = ImageRow(topRow, stride, offset);
    int changes = 0;
    if (width > 1) {
      ForEachRun(row, width, false, [&](std::uint16_t run) {
        ++changes;
        shortest = std::min(shortest, run);
      });
    }
    if (changes > most) {
      most = changes;
      state->sampleRow = row;
    }
  }
  const std::uint16_t f = shortest;
  // Too few changes for blocks of that size: the picture is not repeated.
  const bool repeated = most > (width / f) / f;
  state->horizontalBlock = static_cast<std::uint16_t>(repeated ? f : f + kNotRepeated);
  if (factor) *factor = state->horizontalBlock;
  if (patternCount) *patternCount = state->patternCount;
  if (state->horizontalBlock < 3 || state->horizontalBlock > 8) return 0;
  MeasurePattern(state, width);
  if (patternCount) *patternCount = state->patternCount;
  return 0;
}

std::int32_t SetReplicationArrays(ResSynState* state, std::uint16_t* reducedWidth, std::uint16_t* reducedHeight,
                                  std::uint16_t* verticalBlock, std::uint16_t* columns, std::uint16_t* rows,
                                  const std::uint8_t* topRow, std::int32_t stride, std::uint16_t pieceStart,
                                  std::uint16_t pieceHeight, std::uint16_t width, std::uint16_t height) {
  if (state == nullptr || columns == nullptr || rows == nullptr || topRow == nullptr || width == 0 || height == 0) {
    return 0;
  }
  // Columns, from the sample row (its last run included).
  std::uint16_t main = state->horizontalBlock, other = static_cast<std::uint16_t>(main + 1);
  if (state->longRunsFirst) {
    main = static_cast<std::uint16_t>(state->horizontalBlock + 1);
    other = static_cast<std::uint16_t>(main - 1);
  }
  BlockList widths{columns, width};
  std::uint16_t k = 0;
  if (state->sampleRow != nullptr) {
    ForEachRun(state->sampleRow, width, true,
               [&](std::uint16_t run) { PutRun(run, main, other, state->patternCount, &k, &widths); });
  }
  state->columnCount = widths.count;
  if (reducedWidth) *reducedWidth = widths.count;

  // Rows. A piece drawn right below (or right above) the previous one
  // continues its picture: a first run shorter than a block finishes the
  // previous piece's last block. Before the first piece there is no previous
  // one, though a piece drawn at row 0 would look as if it continued one of
  // height 0 there and lose its first rows.
  const bool below = pieceStart == state->previousStart + state->previousHeight;
  const bool above = pieceStart + pieceHeight == state->previousStart;
  const bool continues = state->previousHeight != 0 && (below || above);
  std::uint16_t previousFirstRun = 0;
  state->verticalCarry = continues ? 1 : 0;
  if (continues) previousFirstRun = state->carriedFirstRun;
  rows[0] = height;
  BlockList heights{rows, height};
  std::uint16_t v = std::min(state->horizontalBlock, height);
  k = 0;
  std::uint32_t run = 1;
  bool first = true;
  for (std::uint32_t r = 1; r < height && v >= 3; ++r) {
    const std::uint8_t* above = ImageRow(topRow, stride, r - 1);
    const std::uint8_t* row = ImageRow(topRow, stride, r);
    bool same = true;
    for (std::uint16_t x = 0; x < width && same; ++x) same = SamePixel(row + 3 * x, above + 3 * x);
    if (same) {
      ++run;
      continue;
    }
    const std::uint32_t length = run;
    run = 1;
    if (first) {
      first = false;
      state->carriedFirstRun = static_cast<std::uint16_t>(length);
      if (continues && length >= v) state->verticalCarry = 0;
      if (state->verticalCarry && length <= v) {
        heights.Put(static_cast<std::uint16_t>(length));  // the start offset
      } else {
        heights.Put(0);
        if (length < 3) v = static_cast<std::uint16_t>(length);
        PutRun(length, v, static_cast<std::uint16_t>(v + 1), state->patternCount, &k, &heights);
      }
      state->verticalCarry = 0;
      continue;
    }
    if (length < v) v = static_cast<std::uint16_t>(length);
    PutRun(length, v, static_cast<std::uint16_t>(v + 1), state->patternCount, &k, &heights);
  }
  // The open run at the end stays open for the next piece: when it is cut,
  // its last block is taken back.
  if (run > v + 1u) {
    SplitLongRun(run, v, static_cast<std::uint16_t>(v + 1), state->patternCount, &k, &heights);
    heights.TakeBack();
  }
  state->previousStart = pieceStart;
  state->previousHeight = pieceHeight;
  // A last row of its own is given up only in a piece drawn above the
  // previous one whose first block was whole. In a piece drawn below, that
  // row starts a block which the next piece skips as carried: giving it up
  // would lose the block.
  if (continues && above && previousFirstRun == v && run == 1) heights.TakeBack();
  if (heights.count == 0) v = 1;
  state->rowCount = heights.count;
  state->verticalBlock = v;
  if (reducedHeight) *reducedHeight = heights.count;
  if (verticalBlock) *verticalBlock = v;
  return 0;
}
