// Streams a page row by row and finds, for each row, the first and last block
// of content from either side, skipping the zones where the lid's marks show.
// It keeps only a window of two or three rows and the extents of the content.
#pragma once

#include <cstdint>
#include <vector>

#include "devsupport/pagetrim/border_tracker.h"
#include "devsupport/pagetrim/content_hull.h"

namespace pagetrim {

struct EdgeTrackerSetup {
  int resolution = 0;
  int level = 50;
  int bitsPerPixel = 8;
  bool photo = true;  // off only for mixed crop
};

class EdgeTracker {
 public:
  static constexpr int kWhite = 250;

  explicit EdgeTracker(const EdgeTrackerSetup& setup);

  // One row of the page: `values` holds rowPixels() samples `stride` bytes apart.
  void TakeRow(const std::uint8_t* values, int stride);
  // Frees the row window (the extents and sums stay).
  void ReleaseBuffers();

  int rowPixels() const { return rowPixels_; }
  int window() const { return window_; }
  int threshold() const { return threshold_; }
  int resolution() const { return resolution_; }
  bool photo() const { return shared_.photo; }
  int rowCounter() const { return rowCounter_; }

  // Content extents, -1 when unset.
  int top = -1, topLeft = -1, topRight = -1;
  int bottom = -1, bottomLeft = -1, bottomRight = -1;

  // Every row that counts as content, by its two edges.
  ContentHull hull;

  BorderShared shared_;
  BorderTracker left{Side::kLeft, &shared_};
  BorderTracker right{Side::kRight, &shared_};
  int rowCounter_ = -1;

 private:
  // Whether a block above the threshold at column c of row r is to be ignored.
  bool Suppressed(int c, int r);
  bool ZoneHit(int c, int r, int firstMark, int secondMark) const;
  // Column of the first block above the threshold from the left (or from the
  // right, giving the block's first column); -1 when none.
  int ScanFromLeft(int r);
  int ScanFromRight(int r);
  void ExamineRow(int r);

  int resolution_;
  int bitsPerPixel_;
  int rowPixels_;
  int window_;
  int threshold_;
  int z525_, z57_, z65_, z1125_, z117_, z13_;
  int blank_ = 0;
  int run_ = 0;
  int contentState_ = 1;
  int skipUntil_ = 0;
  std::vector<std::uint8_t> ring_;  // window_ rows of darkness
  int newest_ = -1;                 // ring slot of the newest row
  std::vector<std::uint8_t> columnMin_;  // smallest darkness of each column over the window
};

// Threshold of content darkness for a page's depth and level.
int ContentThreshold(int bitsPerPixel, int level);

}  // namespace pagetrim
