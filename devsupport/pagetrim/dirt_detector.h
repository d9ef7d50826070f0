// Finds the vertical streaks a speck on the scan window leaves in every row of
// a colour page: columns that stand out brighter than both neighbourhoods in
// most rows. At the end of the page the streak columns are painted over from
// the pixels two columns to either side.
#pragma once

#include <cstdint>
#include <vector>

namespace pagetrim {

class DirtDetector {
 public:
  enum State { kOff = 0, kArmed = 1, kRunning = 2, kRepairing = 3, kDone = 4 };

  static constexpr int kPeakHeight = 16;
  static constexpr int kPeakLimit = 99;
  static constexpr int kContrast = 8;
  static constexpr int kWidestStreak = 5;
  static constexpr int kRingHalfWidth = 3;  // A
  static constexpr int kSideWindow = 5;     // L
  static constexpr int kStripeMask = 127;
  static constexpr int kStripeHits = 80;

  void Arm() { state_ = kArmed; }
  State state() const { return state_; }
  int width() const { return width_; }
  void SetWidth(int pixels) {
    if (width_ == 0 || width_ >= pixels) width_ = pixels;
  }

  // One row: the first byte of each 3-byte pixel, width() of them.
  void TakeRow(const std::uint8_t* grey);
  // Repairs the streak columns of `rows` rows `stride` bytes apart and frees
  // the buffers.
  void Repair(std::uint8_t* bits, int rows, std::size_t stride);
  void Release();

  int rowsCounted() const { return rows_; }
  int totalHits(int c) const { return total_[c]; }
  int markedStripes(int c) const { return marked_[c]; }
  // Whether column c is a streak column, judged at the end of the page.
  bool IsStreakColumn(int c) const;

 private:
  State state_ = kOff;
  int width_ = 0;
  int rows_ = 0;
  std::vector<int> prefix_;  // running sums of the grey row
  std::vector<int> total_, stripe_, marked_;
};

}  // namespace pagetrim
