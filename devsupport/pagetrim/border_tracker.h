// Follows one border of the content (the left or the right edge column of each
// row) as a run of straight segments, and accumulates the direction of the
// segments that agree with one another into (sumDx, sumDy).
#pragma once

#include <cstdint>

namespace pagetrim {

enum class Side { kLeft, kRight };

// What both border trackers of a page share: the outermost edge points seen,
// whether segments that lean outward are dropped, and the rejection flag that
// marks a page whose segments disagree about the slope.
struct BorderShared {
  int rowPixels = 0;
  bool photo = false;
  bool rejected = false;
  int leftmostCol = 0, leftmostRow = 0;
  int rightmostCol = 0, rightmostRow = 0;
  // Whether a closed segment has placed each point (until then they hold
  // their starting columns, which lie on no content).
  bool leftmostSeen = false, rightmostSeen = false;
};

class BorderTracker {
 public:
  BorderTracker(Side side, BorderShared* shared) : side_(side), shared_(shared) {}

  // Takes the edge column x of examined row r.
  void Take(int x, int r);
  // Closes the open segment, ending it at row `endRow` on the current edge.
  void CloseOpenSegment(int endRow);
  // After a row with no content: no edge, no segment, step back to 1.
  void Reset();

  std::int64_t sumDx() const { return sumDx_; }
  std::int64_t sumDy() const { return sumDy_; }
  void SetSums(std::int64_t dx, std::int64_t dy) { sumDx_ = dx; sumDy_ = dy; }

 private:
  void CloseSegment(int r0, int x0, int r1, int x1);
  int StepsBack(int steps) const;

  Side side_;
  BorderShared* shared_;
  bool hasEdge_ = false;
  int edge_ = 0;               // E
  std::int64_t stepNum_ = 0;   // J
  std::int64_t stepDen_ = 1;   // C
  std::int64_t stepInc_ = 1;   // D
  std::int64_t allowed_ = 1;   // A
  bool open_ = false;          // a segment is open at (R0, X0)
  int startRow_ = -1;          // R0
  int startCol_ = -1;          // X0
  int misses_ = 3;             // F; 3 means none
  int sinceRefit_ = 0;         // G
  std::int64_t sumDx_ = 0;
  std::int64_t sumDy_ = 0;
};

}  // namespace pagetrim
