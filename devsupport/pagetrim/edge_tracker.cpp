/*
 * Turns incoming rows into darkness, keeps the latest window_ of them in a ring, and judges the
 * oldest of these from the smallest darkness per column. TakeRow fills the ring and hands over to
 * ExamineRow, which scans from both sides; the scans ask Suppressed, which may open a stretch of
 * ignored rows through skipUntil_. Edges that survive update the extents, the hull and the two
 * border trackers. Rows must come in page order, because blank_, run_, contentState_ and
 * skipUntil_ carry over from row to row.
 */
#include "devsupport/pagetrim/edge_tracker.h"

#include <algorithm>
#include <cstdlib>

namespace pagetrim {

// The result is compared with |250 - sample|, and the test is strict: at 8 bits and level 50 a
// sample of 219 counts as content and 220 does not. Samples of 251 to 255 give at most 5, which
// even the lowest threshold rejects.
int ContentThreshold(int bitsPerPixel, int level) {
  if (bitsPerPixel == 8) return level < 50 ? 25 : level == 50 ? 30 : 50;
  return level < 50 ? 5 : level == 50 ? 16 : 30;
}

EdgeTracker::EdgeTracker(const EdgeTrackerSetup& setup)
    : resolution_(setup.resolution),
      bitsPerPixel_(setup.bitsPerPixel),
      rowPixels_(static_cast<int>(setup.resolution * 8.64)),
      window_(setup.photo && setup.bitsPerPixel > 1 ? 3 : 2),
      threshold_(ContentThreshold(setup.bitsPerPixel, setup.level)) {
  const double res = resolution_;
  z525_ = static_cast<int>(res * 5.25);
  z57_ = static_cast<int>(res * 5.7);
  z65_ = static_cast<int>(res * 6.5);
  z1125_ = static_cast<int>(res * 11.25);
  z117_ = static_cast<int>(res * 11.7);
  z13_ = resolution_ * 13;
  shared_.rowPixels = rowPixels_;
  shared_.photo = setup.photo;
  shared_.leftmostCol = rowPixels_ - 1;
  shared_.rightmostCol = 0;
  ring_.assign(static_cast<std::size_t>(window_) * rowPixels_, 0);
  columnMin_.assign(rowPixels_, 0);
}

// An empty ring also makes TakeRow return at once, so later rows change neither the counter nor
// the extents.
void EdgeTracker::ReleaseBuffers() {
  ring_.clear();
  ring_.shrink_to_fit();
  columnMin_.clear();
  columnMin_.shrink_to_fit();
}

void EdgeTracker::TakeRow(const std::uint8_t* values, int stride) {
  if (ring_.empty()) return;
  ++rowCounter_;
  newest_ = (newest_ + 1) % window_;
  std::uint8_t* dark = ring_.data() + static_cast<std::size_t>(newest_) * rowPixels_;
  if (stride == 1) {
    for (int c = 0; c < rowPixels_; ++c) dark[c] = static_cast<std::uint8_t>(std::abs(kWhite - values[c]));
  } else {
    for (int c = 0; c < rowPixels_; ++c) dark[c] = static_cast<std::uint8_t>(std::abs(kWhite - values[c * stride]));
  }
  if (rowCounter_ < window_ - 1) return;

  // r is the oldest row in the window. With three rows, the first call that gets here has
  // rowCounter_ 2 and examines row 0.
  const int r = rowCounter_ - window_ + 1;
  // At resolution 100 this needs a row past 1000, over 200 blank rows and content spanning more
  // than 75 rows. Darkness never exceeds 250, so a threshold of 1000 stops every later scan.
  if (r > 10 * resolution_ && contentState_ == 0 && blank_ > 2 * resolution_ &&
      bottom - top > 0.75 * resolution_) {
    threshold_ = 1000;  // the page has ended: nothing below counts as content
  }
  std::uint8_t* m = columnMin_.data();
  // The minimum does not depend on row order, so the ring slots are read as they lie, wherever the
  // newest row is.
  std::copy(ring_.begin(), ring_.begin() + rowPixels_, m);
  for (int k = 1; k < window_; ++k) {
    const std::uint8_t* row = ring_.data() + static_cast<std::size_t>(k) * rowPixels_;
    for (int c = 0; c < rowPixels_; ++c) m[c] = std::min(m[c], row[c]);
  }
  ExamineRow(r);
}

// Asks whether a ring of radius 0.044 to 0.0475 row widths (the limits are their squares), centred
// anywhere between the two marks and between 0.475 and 0.5 of the width, can pass through this
// point. It compares the nearest and farthest possible centres with the two radii. Callers must
// keep r below secondMark, since rowSmall is 0 from firstMark on. A column at 0.42 of the width
// never hits: 0.055 squared is 0.003025.
bool EdgeTracker::ZoneHit(int c, int r, int firstMark, int secondMark) const {
  const double w = rowPixels_;
  const double a = (r - firstMark) / w, b = (r - secondMark) / w;
  const double rowSmall = r >= firstMark ? 0.0 : std::min(a * a, b * b);
  const double rowLarge = std::max(a * a, b * b);
  const double f = c / w;
  const double fa = (f - 0.475) * (f - 0.475), fb = (f - 0.5) * (f - 0.5);
  const double colSmall = (f >= 0.475 && f <= 0.5) ? 0.0 : std::min(fa, fb);
  const double colLarge = std::max(fa, fb);
  return rowSmall + colSmall <= 0.00225625 && rowLarge + colLarge >= 0.001936;
}

// Not a pure test: a hit moves skipUntil_, which ends the scan in progress and blanks the
// following rows too.
bool EdgeTracker::Suppressed(int c, int r) {
  if (r >= z1125_ && r < z13_ && ZoneHit(c, r, z117_, z13_)) {
    skipUntil_ = r + static_cast<int>(resolution_ * 0.5);
    return true;
  }
  if (shared_.photo && bitsPerPixel_ > 1 && r >= z525_ && (top < 0 || r > top + 2 * resolution_)) {
    if (r < z65_ && ZoneHit(c, r, z57_, z65_)) {
      skipUntil_ = r + static_cast<int>(resolution_ * 0.5);
      return true;
    }
    if (blank_ > 0.1 * resolution_) {
      // Content that starts after a gap far down the page is not the photo.
      skipUntil_ = r + static_cast<int>(resolution_ * 0.4);
      // Skipped rows do not add to blank_, so content still present when the skip ends is not
      // rejected again for the same gap.
      blank_ = 0;
      return true;
    }
  }
  return false;
}

// A block's smallest darkness is above the threshold exactly when each of its
// columns is: the scans look for runs of window_ such columns.
int EdgeTracker::ScanFromLeft(int r) {
  int run = 0;
  for (int col = 0; col < rowPixels_; ++col) {
    if (r < skipUntil_) return -1;
    run = columnMin_[col] > threshold_ ? run + 1 : 0;
    if (run < window_) continue;
    // The run ends at col, so its first column lies window_ - 1 back; the scan from the right
    // already stands on that column.
    const int c = col - window_ + 1;
    if (!Suppressed(c, r)) return c;
  }
  return -1;
}

int EdgeTracker::ScanFromRight(int r) {
  int run = 0;
  for (int c = rowPixels_ - 1; c >= 0; --c) {
    if (r < skipUntil_) return -1;
    run = columnMin_[c] > threshold_ ? run + 1 : 0;
    if (run >= window_ && !Suppressed(c, r)) return c;
  }
  return -1;
}

void EdgeTracker::ExamineRow(int r) {
  const int leftEdge = ScanFromLeft(r);
  // Follows the current row's left edge until top is fixed, so the test for top below works on
  // this row.
  if (leftEdge >= 0 && top < 0) topLeft = leftEdge;
  const int c = leftEdge >= 0 ? ScanFromRight(r) : -1;
  if (c < 0) {
    left.CloseOpenSegment(r - 1);
    right.CloseOpenSegment(r - 1);
    // Rows inside a skipped stretch are neither blank nor content: the counters stay as they were.
    if (r >= skipUntil_) {
      if (contentState_ == 1) {
        contentState_ = 0;
        run_ = 0;
      }
      ++blank_;
    }
    left.Reset();
    right.Reset();
    return;
  }
  const int e = c + window_ - 1;
  const double near = 0.03 * resolution_;
  // While top is unset this is the exact opposite of the speck test below, so the row that sets
  // top also sets bottom and enters the hull. At resolution 200 the limit is 6 columns or 6
  // counted rows.
  if (top < 0 && (run_ > near || c - topLeft > near) &&
      (topLeft < 0.43 * rowPixels_ || e > 0.57 * rowPixels_)) {
    top = r;
  }
  if (r == top) topRight = e;
  if ((run_ <= near && c - leftEdge <= near) ||
      (leftEdge >= 0.43 * rowPixels_ && e <= 0.57 * rowPixels_)) {
    // A speck or a narrow mark in the middle: it only counts.
    if (contentState_ == 1) contentState_ = 0;
    ++blank_;
    ++run_;
  } else {
    bottom = r;
    bottomLeft = leftEdge;
    bottomRight = e;
    hull.AddRow(r, leftEdge, e);
    if (contentState_ < 1) {
      contentState_ = 1;
      blank_ = 0;
    }
    ++run_;
  }
  // Speck rows reach the border trackers as well, though they stay out of the hull and the
  // extents.
  left.Take(leftEdge, r);
  right.Take(e, r);
}

}  // namespace pagetrim
