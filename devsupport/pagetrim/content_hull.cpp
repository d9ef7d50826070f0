#include "devsupport/pagetrim/content_hull.h"

namespace pagetrim {
namespace {

// Twice the signed area of the triangle o, a, b in (row, column) axes:
// positive when b lies on the larger-column side of the line from o to a.
std::int64_t Cross(const EdgePoint& o, const EdgePoint& a, const EdgePoint& b) {
  return static_cast<std::int64_t>(a.row - o.row) * (b.col - o.col) -
         static_cast<std::int64_t>(a.col - o.col) * (b.row - o.row);
}

// Points arrive sorted by row, then column, as a monotone chain needs: each
// chain drops the corners the new point makes concave on its side.
void Extend(std::vector<EdgePoint>& chain, EdgePoint p, bool leftSide) {
  while (chain.size() >= 2) {
    const std::int64_t turn = Cross(chain[chain.size() - 2], chain.back(), p);
    if (leftSide ? turn > 0 : turn < 0) break;
    chain.pop_back();
  }
  chain.push_back(p);
}

}  // namespace

void ContentHull::AddRow(int row, int left, int right) {
  for (const EdgePoint p : {EdgePoint{left, row}, EdgePoint{right, row}}) {
    Extend(left_, p, true);
    Extend(right_, p, false);
  }
}

}  // namespace pagetrim
