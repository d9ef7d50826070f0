#include "devsupport/pagetrim/dirt_detector.h"

#include <new>

namespace pagetrim {

void DirtDetector::Release() {
  grey_ = {};
  prefix_ = {};
  total_ = {};
  stripe_ = {};
  marked_ = {};
}

void DirtDetector::TakeRow(const std::uint8_t* row) {
  if (state_ == kArmed) {
    try {
      grey_.assign(width_, 0);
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
    for (int c = 0; c < width_; ++c) {
      if (stripe_[c] > kStripeHits) ++marked_[c];
      stripe_[c] = 0;
    }
  }

  for (int c = 0; c < width_; ++c) {
    grey_[c] = row[3 * c];
    prefix_[c + 1] = prefix_[c] + grey_[c];
  }
  constexpr int A = kRingHalfWidth, L = kSideWindow;
  auto sum = [&](int from, int to) { return prefix_[to + 1] - prefix_[from]; };
  for (int c = 0; c < width_; ++c) {
    const int t = grey_[c];
    int leftMean = t, rightMean = t, ringMean = t;
    if (c >= L + A && c <= width_ - L - A - 1) {
      leftMean = sum(c - A - L, c - A - 1) / L;
      rightMean = sum(c + A + 1, c + A + L) / L;
      ringMean = (sum(c - A, c + A) - grey_[c - 1] - t - grey_[c + 1]) / (2 * A - 2);
    }
    int excess = 0;
    if (t - leftMean > kPeakHeight && t - rightMean > kPeakHeight) excess = t - (leftMean + rightMean) / 2;
    const int d = t - ringMean;
    const int weighted = t >= 128 ? (d * t) >> 7 : (d * (256 - t)) >> 7;
    if (weighted >= kContrast && excess > 0 && excess < kPeakLimit) {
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
      if (n > kWidestStreak || first - 2 < 0 || last + 2 >= width_) continue;
      for (int y = 0; y < rows; ++y) {
        std::uint8_t* px = bits + y * stride;
        const std::uint8_t* p = px + 3 * (first - 2);
        const std::uint8_t* q = px + 3 * (last + 2);
        for (int m = 0; m < n; ++m) {
          for (int k = 0; k < 3; ++k) {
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
