/*
 * Counts, row by row, the columns that stand out from their surroundings, then blends the streak
 * columns away at the end of the page. The detector must be armed and given its width before the
 * first TakeRow, which allocates the buffers and starts the run. Repair acts only on a running
 * detector, and it releases the counters, so they must be read before it.
 */
#include "devsupport/pagetrim/dirt_detector.h"

#include <new>

namespace pagetrim {

void DirtDetector::Release() {
  prefix_ = {};
  total_ = {};
  stripe_ = {};
  marked_ = {};
}

void DirtDetector::TakeRow(const std::uint8_t* grey) {
  if (state_ == kArmed) {
    try {
      prefix_.assign(width_ + 1, 0);
      total_.assign(width_, 0);
      stripe_.assign(width_, 0);
      marked_.assign(width_, 0);
    } catch (const std::bad_alloc&) {
      Release();
      state_ = kOff;  // no memory: no repair for this page
      return;
    }
    state_ = kRunning;
  } else if (state_ != kRunning) {
    return;
  } else if ((rows_ & kStripeMask) == 0) {
    // Closes a stripe of 128 rows: 81 hits or more mark the column. The last stripe is tallied
    // only if a further row arrives.
    for (int c = 0; c < width_; ++c) {
      if (stripe_[c] > kStripeHits) ++marked_[c];
      stripe_[c] = 0;
    }
  }

  for (int c = 0; c < width_; ++c) prefix_[c + 1] = prefix_[c] + grey[c];
  constexpr int A = kRingHalfWidth, L = kSideWindow;
  const int* sum = prefix_.data();
  // The first and last L + A columns are their own means: they never stand out.
  for (int c = L + A; c <= width_ - L - A - 1; ++c) {
    const int t = grey[c];
    // A difference of two running sums is the total of the columns between them. The left window
    // is columns c - 8 to c - 4, the right one c + 4 to c + 8.
    const int leftMean = (sum[c - A] - sum[c - A - L]) / L;
    const int rightMean = (sum[c + A + L + 1] - sum[c + A + 1]) / L;
    if (t - leftMean <= kPeakHeight || t - rightMean <= kPeakHeight) continue;
    const int excess = t - (leftMean + rightMean) / 2;
    if (excess <= 0 || excess >= kPeakLimit) continue;
    // The ring around the column, leaving out the column and its two neighbours.
    const int ringMean = (sum[c + A + 1] - sum[c - A] - grey[c - 1] - t - grey[c + 1]) / (2 * A - 2);
    const int d = t - ringMean;
    // The weight is 1 at mid grey and grows towards both ends: a difference of 20 counts as 31 at
    // grey 200 and as 33 at grey 40.
    const int weighted = t >= 128 ? (d * t) >> 7 : (d * (256 - t)) >> 7;
    if (weighted >= kContrast) {
      ++total_[c];
      ++stripe_[c];
    }
  }
  ++rows_;
}

bool DirtDetector::IsStreakColumn(int c) const {
  return marked_[c] >= 2 || total_[c] >= rows_ / 2;
}

void DirtDetector::Repair(std::uint8_t* bits, int rows, std::size_t stride) {
  if (state_ != kRunning) return;
  state_ = kRepairing;
  // Shorter pages are left unchanged but still end in kDone.
  if (rows_ >= 256) {
    int c = 0;
    while (c < width_) {
      if (!IsStreakColumn(c)) {
        ++c;
        continue;
      }
      const int first = c;
      while (c < width_ && IsStreakColumn(c)) ++c;
      const int last = c - 1;
      const int n = last - first + 1;
      // c already stands past the run, so skipping it here cannot loop.
      if (n > kWidestStreak || first - 2 < 0 || last + 2 >= width_) continue;
      for (int y = 0; y < rows; ++y) {
        std::uint8_t* px = bits + y * stride;
        const std::uint8_t* p = px + 3 * (first - 2);
        const std::uint8_t* q = px + 3 * (last + 2);
        for (int m = 0; m < n; ++m) {
          for (int k = 0; k < 3; ++k) {
            // A linear blend between the two outer pixels: with n = 3, p = 100 and q = 140 the
            // columns become 110, 120 and 130.
            px[3 * (first + m) + k] =
                static_cast<std::uint8_t>(((m + 1) * q[k] + (n - m) * p[k]) / (n + 1));
          }
        }
      }
    }
  }
  Release();
  state_ = kDone;
}

}  // namespace pagetrim
