// The convex hull of the content's edge points, kept while the rows stream in
// top first. Whatever angle the page is turned by, the content's extreme
// points after the turn are corners of this hull, so a box taken from the
// corners holds every row's content. An outline of grid points has a few
// hundred corners at most, so the hull stays small for any page length.
#pragma once

#include <cstdint>
#include <vector>

namespace pagetrim {

struct EdgePoint {
  int col, row;
};

class ContentHull {
 public:
  // Adds the left and right edge columns of one row of content; rows come in
  // increasing order and left <= right.
  void AddRow(int row, int left, int right);

  // The hull's corners: the left chain, then the right chain (the two chains
  // share their ends).
  const std::vector<EdgePoint>& leftChain() const { return left_; }
  const std::vector<EdgePoint>& rightChain() const { return right_; }

 private:
  std::vector<EdgePoint> left_;   // outline on the side of the smaller columns
  std::vector<EdgePoint> right_;  // outline on the side of the larger columns
};

}  // namespace pagetrim
