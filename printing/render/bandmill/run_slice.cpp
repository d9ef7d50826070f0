/*
 * Breaks a line between two pixels into runs of equal steps joined by single break steps, then
 * cuts that walk at row limits. The set-up does the division once; the stepping afterwards only
 * adds, taking first run, middle runs and last run in turn. Each step call moves the caller's
 * state on, so row ranges have to follow the line in the order it meets them.
 */
#include "printing/render/bandmill/run_slice.h"

#include <utility>

namespace bandmill {
namespace {

struct Step {
  int x = 0, y = 0;
};

}  // namespace

void SetUpRunSliceLine(std::int16_t startX, std::int16_t startY, std::int16_t endX, std::int16_t endY,
                       RunSliceLine* line, bool keepDirection) {
  int x1 = startX, y1 = startY, x2 = endX, y2 = endY;
  bool reversed = false;
  // Only a leftward line is turned round here; a vertical one keeps its given start and gets its
  // direction from ystep.
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
    reversed = keepDirection;
  }
  const int dx = x2 - x1;
  int dy = y2 - y1;
  const bool upwards = dy < 0;
  // `odd`: which of the first and last runs takes an odd leftover step.
  bool odd = upwards;
  const int ystep = upwards ? -1 : 1;
  if (upwards) dy = -dy;
  int major = dx, minor = dy;
  Step straight{1, 0};
  if (dx < dy) {
    major = dy, minor = dx;
    straight = Step{0, ystep};
    odd = true;
  }
  const Step diagonal{1, ystep};
  // n counts the rarer kind of step. From (0,0) to (10,7) there are 7 diagonal and 3 straight
  // steps, so n is 3, the runs are diagonal and the breaks straight.
  int n = minor;
  if (minor > major - minor) {
    n = major - minor;
    odd = !odd;
  }
  Step a = straight, b = diagonal;
  // In a tie either kind could form the runs; an upward line takes the opposite one, and `odd`
  // flips with it.
  if (2 * n == major && upwards) {
    std::swap(a, b);
    odd = !odd;
  }
  const Step run = minor == n ? a : b;
  const Step brk = minor == n ? b : a;
  RunSliceLine l{};
  l.runStepX = static_cast<std::int16_t>(run.x);
  l.runStepY = static_cast<std::int16_t>(run.y);
  l.correctionX = static_cast<std::int16_t>(brk.x - run.x);
  l.correctionY = static_cast<std::int16_t>(brk.y - run.y);
  // Horizontal, vertical and exactly diagonal lines are one run, and no correction is applied
  // after it. A line without length gets a run of 0.
  if (n == 0) {
    l.firstRun = static_cast<std::int16_t>(major);
  } else {
    const int q = major / n;
    const int h = q / 2;
    int first = h, last = h;
    // n breaks separate n + 1 runs. With major 15 and n 4, q is 3, h is 1 and r is 4; both end
    // runs grow to 2 and r drops to 2, the number of long middle runs. The error goes 0, -4, 0, so
    // the runs are 2 + 4 + 3 + 4 + 2 = 15.
    int r = major - (n - 1) * q - 2 * h;
    if (r >= 2) {
      first = last = h + 1;
      r -= 2;
    } else if (r == 1) {
      (odd ? first : last) = h + 1;
      r = 0;
    }
    l.wholeRun = static_cast<std::int16_t>(q);
    l.middleRuns = static_cast<std::int16_t>(n - 1);
    l.firstRun = static_cast<std::int16_t>(first);
    l.lastRun = static_cast<std::int16_t>(last);
    l.adjustUp = static_cast<std::int16_t>(2 * r);
    l.adjustDown = static_cast<std::int16_t>(2 * r - 2 * n);
    l.initialError = static_cast<std::int16_t>(4 * r - 2 * n);
  }
  l.startX = static_cast<std::int16_t>(x1), l.startY = static_cast<std::int16_t>(y1);
  l.endX = static_cast<std::int16_t>(x2), l.endY = static_cast<std::int16_t>(y2);
  if (reversed) {
    // Drawn from the point it was given: the same runs walked backwards.
    std::swap(l.startX, l.endX);
    std::swap(l.startY, l.endY);
    l.runStepX = static_cast<std::int16_t>(-l.runStepX);
    l.runStepY = static_cast<std::int16_t>(-l.runStepY);
    l.correctionX = static_cast<std::int16_t>(-l.correctionX);
    l.correctionY = static_cast<std::int16_t>(-l.correctionY);
    std::swap(l.firstRun, l.lastRun);
  }
  *line = l;
}

RunSliceState StateOfLine(const RunSliceLine& l) {
  RunSliceState s;
  s.x1 = l.startX, s.y1 = l.startY, s.x2 = l.endX, s.y2 = l.endY;
  s.runStepX = l.runStepX, s.runStepY = l.runStepY;
  s.sliceStepX = l.correctionX, s.sliceStepY = l.correctionY;
  s.error = l.initialError;
  s.longChange = l.adjustDown;
  s.shortChange = l.adjustUp;
  s.firstRun = l.firstRun;
  s.lastRun = l.lastRun;
  s.middleRuns = l.middleRuns;
  s.runLength = l.wholeRun;
  return s;
}

RunSliceLine LineOfState(const RunSliceState& s) {
  RunSliceLine l{};
  l.startX = s.x1, l.startY = s.y1, l.endX = s.x2, l.endY = s.y2;
  l.runStepX = s.runStepX, l.runStepY = s.runStepY;
  l.correctionX = s.sliceStepX, l.correctionY = s.sliceStepY;
  l.initialError = s.error;
  l.adjustDown = s.longChange;
  l.adjustUp = s.shortChange;
  l.firstRun = s.firstRun;
  l.lastRun = s.lastRun;
  l.middleRuns = s.middleRuns;
  l.wholeRun = s.runLength;
  return l;
}

// The current point counts as drawn without a test, so it has to lie on the rows already. Take
// runs 2, 3, 3, 2 from (0,0), cut after row 0: the piece ends at (1,0) with a first run of 2, and
// the state goes on from (2,1) with a first run of 0.
bool StepRunSliceState(std::uint16_t firstRow, std::uint16_t lastRow, RunSliceState* state, RunSliceState* piece) {
  *piece = *state;
  RunSliceState& s = *state;
  int x = s.x1, y = s.y1;
  auto inside = [&] {
    const auto row = static_cast<std::uint16_t>(y);
    return row >= firstRow && row <= lastRow;
  };
  // The state keeps the point outside the rows as its current point and the
  // rest of the run it stopped in as its first run; the piece ends on its
  // last pixel, one step back.
  auto cut = [&](int restOfRun, bool sliced) {
    piece->x2 = static_cast<std::int16_t>(x - s.runStepX - (sliced ? s.sliceStepX : 0));
    piece->y2 = static_cast<std::int16_t>(y - s.runStepY - (sliced ? s.sliceStepY : 0));
    s.x1 = static_cast<std::int16_t>(x);
    s.y1 = static_cast<std::int16_t>(y);
    s.firstRun = static_cast<std::int16_t>(restOfRun);
    return true;
  };
  // Steps of one run; the last step is judged after the slice that follows
  // it, unless the line ends there.
  auto walk = [&](int length, bool lineGoesOn, int* stoppedAt) {
    for (int i = 1; i <= length; ++i) {
      x += s.runStepX;
      y += s.runStepY;
      if (i < length && !inside()) {
        *stoppedAt = i;
        return false;
      }
    }
    // A run of 0 takes no correction: a cut exactly at a run's end leaves one behind, with the
    // correction already in the current point.
    if (length > 0 && lineGoesOn) {
      x += s.sliceStepX;
      y += s.sliceStepY;
      if (!inside()) {
        *stoppedAt = length;
        return false;
      }
    }
    return true;
  };
  const int middle = s.middleRuns > 0 ? s.middleRuns : 0;
  const int last = s.lastRun > 0 ? s.lastRun : 0;
  const int first = s.firstRun > 0 ? s.firstRun : 0;
  int stopped = 0;
  if (!walk(first, middle > 0 || last > 0, &stopped)) {
    const bool sliced = stopped == first;
    piece->firstRun = static_cast<std::int16_t>(stopped);
    piece->middleRuns = 0;
    piece->lastRun = 0;
    return cut(first - stopped, sliced);
  }
  for (int j = 0; j < middle; ++j) {
    const bool longRun = s.error >= 0;
    const int length = s.runLength + (longRun ? 1 : 0);
    // The error moves on before the walk, because the rest of a cut run becomes a first run, which
    // does not consult it. The piece keeps the error from entry.
    s.error = static_cast<std::int16_t>(s.error + (longRun ? s.longChange : s.shortChange));
    if (!walk(length, j + 1 < middle || last > 0, &stopped)) {
      const bool sliced = stopped == length;
      // The piece keeps the whole middle runs before this one and, as its
      // last run, the part of this one it walked.
      piece->middleRuns = static_cast<std::int16_t>(sliced ? j + 1 : j);
      piece->lastRun = static_cast<std::int16_t>(sliced ? 0 : stopped);
      s.middleRuns = static_cast<std::int16_t>(middle - j - 1);
      return cut(length - stopped, sliced);
    }
  }
  s.middleRuns = 0;
  // The end point is excluded, so the last step is not tested against the rows.
  if (!walk(last, false, &stopped)) {
    piece->lastRun = static_cast<std::int16_t>(stopped);
    s.lastRun = 0;
    return cut(last - stopped, false);
  }
  s.x1 = static_cast<std::int16_t>(x);
  s.y1 = static_cast<std::int16_t>(y);
  s.firstRun = 0;
  s.lastRun = 0;
  return false;
}

// Each step has to be -1, 0 or 1, as the set-up makes them. Run (1,0) with slice (0,1) packs as 2,
// 1, 1, 2, which is 0x96.
std::uint8_t PackLineSteps(const RunSliceState& s) {
  auto two = [](int v) { return static_cast<std::uint8_t>((v + 1) & 3); };
  return static_cast<std::uint8_t>((two(s.runStepX) << 6) | (two(s.runStepY) << 4) | (two(s.sliceStepX) << 2) |
                                   two(s.sliceStepY));
}

void UnpackLineSteps(std::uint8_t packed, RunSliceState* s) {
  auto value = [](int bits) { return static_cast<std::int16_t>((bits & 3) - 1); };
  s->runStepX = value(packed >> 6);
  s->runStepY = value(packed >> 4);
  s->sliceStepX = value(packed >> 2);
  s->sliceStepY = value(packed);
}

}  // namespace bandmill
