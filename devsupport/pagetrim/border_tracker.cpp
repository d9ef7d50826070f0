/*
 * Turns a stream of edge columns, one per row, into straight segments and sums their directions.
 * Take compares each edge with the line followed so far, bridges a few misses, and otherwise ends
 * the segment and starts over from the new step. Segments end in CloseSegment, which first widens
 * the outermost points in the shared record and then decides whether the segment may join the
 * sums.
 */
#include "devsupport/pagetrim/border_tracker.h"

#include <cmath>
#include <cstdlib>

namespace pagetrim {
namespace {
// Also the cap on misses: an open segment starts at 0, and once the count stands at 3 the next
// misfit ends it.
constexpr int kNoMisses = 3;
constexpr int kRefitRows = 11;
}  // namespace

int BorderTracker::StepsBack(int steps) const {
  return static_cast<int>((static_cast<double>(steps) * stepNum_ + 0.5) / stepDen_);
}

// Drops an open segment without counting it, and keeps the sums gathered so far.
void BorderTracker::Reset() {
  hasEdge_ = false;
  open_ = false;
  startRow_ = startCol_ = -1;
  stepDen_ = stepInc_ = allowed_ = 1;
  misses_ = 0;
  sinceRefit_ = 0;
}

void BorderTracker::CloseOpenSegment(int endRow) {
  if (open_) CloseSegment(startRow_, startCol_, endRow, edge_);
  open_ = false;
  startRow_ = startCol_ = -1;
}

void BorderTracker::Take(int x, int r) {
  const int rowPixels = shared_->rowPixels;
  if (x < 4 || x > rowPixels - 6) {
    CloseOpenSegment(r - 1);
    // Stands for a direction straight down while nothing is summed; CloseSegment takes the 1 out
    // again before it adds a segment.
    if (sumDy_ == 0) sumDy_ = 1;
    hasEdge_ = false;
    misses_ = kNoMisses;
    return;
  }
  if (!hasEdge_) {
    hasEdge_ = true;
    edge_ = x;
    // No real step can match this: accepted edges lie at most rowPixels - 10 apart. The second
    // edge therefore always goes to restart, which measures a true step.
    stepNum_ = rowPixels;
    allowed_ = 1;
    return;
  }
  auto restart = [&](std::int64_t& newEdge) {
    // The segment ends F + 1 rows back, where the last matching edge was.
    if (open_) CloseSegment(startRow_, startCol_, r - 2 - misses_, edge_ - StepsBack(misses_ + 1));
    open_ = false;
    startRow_ = startCol_ = -1;
    sinceRefit_ = 0;
    stepNum_ = x - edge_;
    // A step of 10 gives 10 * 0.2 + 1 = 3, which the end of Take adds to the zero tolerance, so
    // next row a step of 7 to 13 matches.
    stepInc_ = static_cast<std::int64_t>(std::abs(x - edge_) * 0.2 + 1);
    allowed_ = 0;
    stepDen_ = 1;
    newEdge = x;
  };
  std::int64_t newEdge = x;
  if (!open_) {
    if (std::llabs(stepNum_ - (x - edge_)) <= allowed_) {
      // The edge moved by the same step again: a segment starts.
      open_ = true;
      startRow_ = r - 1;
      startCol_ = edge_;
      misses_ = 0;
      sinceRefit_ = 0;
    } else {
      // With no segment to follow there is nothing to predict from.
      restart(newEdge);
    }
  } else {
    // The column error times stepDen_, which avoids a division. From row 10, column 100 at 2
    // columns a row, an edge at 111 in row 15 gives 5 * 2 - 11 = -1.
    const std::int64_t k = static_cast<std::int64_t>(r - startRow_) * stepNum_ -
                           stepDen_ * static_cast<std::int64_t>(x - startCol_);
    const bool fits = std::llabs(k) <= allowed_;
    if (fits || (misses_ != kNoMisses && misses_ < r - startRow_)) {
      if (!fits) {
        ++misses_;
        const std::int64_t predicted =
            startCol_ + static_cast<std::int64_t>(
                            (static_cast<double>(r - startRow_) * stepNum_ + 0.5) / stepDen_);
        if (predicted < 0 || predicted > rowPixels - 2) {
          restart(newEdge);
        } else {
          newEdge = predicted;
        }
      } else {
        if (misses_ > 0) --misses_;
        if (sinceRefit_ >= kRefitRows) {
          stepNum_ = x - startCol_;
          stepDen_ = r - startRow_;
          stepInc_ = 0;
          // In units of stepDen_: 22 columns over 12 rows allow 16, about 1.4 columns. With
          // stepInc_ at 0 this stays fixed until the next refit.
          allowed_ = static_cast<std::int64_t>(std::abs(x - startCol_) * 0.2 + (r - startRow_));
          sinceRefit_ = 0;
        }
      }
    } else {
      restart(newEdge);
    }
  }
  ++sinceRefit_;
  edge_ = static_cast<int>(newEdge);
  allowed_ += stepInc_;
}

void BorderTracker::CloseSegment(int r0, int x0, int r1, int x1) {
  if (x0 < 0) return;
  BorderShared& s = *shared_;
  if (x0 < s.leftmostCol) { s.leftmostCol = x0; s.leftmostRow = r0; s.leftmostSeen = true; }
  if (x1 < s.leftmostCol) { s.leftmostCol = x1; s.leftmostRow = r1; s.leftmostSeen = true; }
  if (x0 >= s.rightmostCol) { s.rightmostCol = x0 + 1; s.rightmostRow = r0; s.rightmostSeen = true; }
  if (x1 >= s.rightmostCol) { s.rightmostCol = x1; s.rightmostRow = r1; s.rightmostSeen = true; }

  std::int64_t dx = x1 - x0;
  std::int64_t dy = r1 - r0;
  // Too short to give a direction, though its ends already counted as outermost points above.
  if ((std::llabs(dx) < 50 && dy < 50) || dy < 5) return;

  // Positive when the segment heads further towards smaller columns than the sum does, which is
  // outward for the left border.
  const std::int64_t q = sumDx_ * dy - sumDy_ * dx;
  const bool left = side_ == Side::kLeft;
  if (std::llabs(sumDx_) < sumDy_) {
    const std::int64_t t = static_cast<std::int64_t>(static_cast<double>(dy) * sumDy_ * 0.02);
    if (s.photo && ((left && q > t) || (!left && q < -t))) return;
    if (dy < std::llabs(dx)) {
      // A near-horizontal segment stands for the perpendicular border.
      const std::int64_t ndx = dx > 0 ? -dy : dy;
      const std::int64_t ndy = dx > 0 ? dx : -dx;
      dx = ndx;
      dy = ndy;
    }
  } else {
    const std::int64_t t =
        std::llabs(static_cast<std::int64_t>(static_cast<double>(sumDx_) * 0.02 * dy));
    if (s.photo && ((left && q > t) || (!left && q < -t))) return;
    // Here the sum is the flat one, so it is turned by a right angle to match the segment, with
    // sumDy_ kept from going negative.
    if (std::llabs(dx) < dy) {
      std::int64_t nx = -sumDy_, ny = sumDx_;
      if (ny < 0) { nx = -nx; ny = -ny; }
      sumDx_ = nx;
      sumDy_ = ny;
    }
  }
  // Once the sum is over four times as tall as the segment, a big change of slope rejects the
  // page. With sums (0, 1000), adding (50, 50) moves the slope by 0.048, above the limit of 1/50.
  if (4 * dy < sumDy_) {
    const double before = static_cast<double>(sumDx_) / sumDy_;
    const double after = static_cast<double>(sumDx_ + dx) / static_cast<double>(sumDy_ + dy);
    if (std::fabs(after - before) > (std::fabs(before) + 1) / dy) {
      s.rejected = true;
      return;
    }
  }
  if (sumDy_ == 1) sumDy_ = 0;
  sumDx_ += dx;
  sumDy_ += dy;
}

}  // namespace pagetrim
