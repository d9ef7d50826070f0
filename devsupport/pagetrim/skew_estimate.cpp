#include "devsupport/pagetrim/skew_estimate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace pagetrim {
namespace {

// A side whose slope is closer to horizontal than vertical is measured by its
// perpendicular.
void TurnIfFlat(BorderTracker& side) {
  std::int64_t dx = side.sumDx(), dy = side.sumDy();
  if (std::llabs(dx) > dy) {
    std::int64_t nx = -dy, ny = dx;
    if (ny < 0) { nx = -nx; ny = -ny; }
    side.SetSums(nx, ny);
  }
}

void AddMargins(CropBox& b, int rows, int rowPixels) {
  if (b.top > 1) b.top -= 2;
  if (b.left > 1) b.left -= 2;
  if (b.bottom < rows - 2) b.bottom += 2;
  if (b.right < rowPixels - 2) b.right += 2;
}

}  // namespace

SkewEstimate EstimateBoxAndSkew(EdgeTracker& t) {
  SkewEstimate out;
  const int w = t.window();
  const int rowPixels = t.rowPixels();
  const int res = t.resolution();
  ++t.rowCounter_;
  const int rows = t.rowCounter_;
  t.left.CloseOpenSegment(rows - w - 2);
  t.right.CloseOpenSegment(rows - w - 2);
  TurnIfFlat(t.left);
  TurnIfFlat(t.right);

  bool rejected = t.shared_.rejected;
  const std::int64_t dyL = t.left.sumDy(), dyR = t.right.sumDy();
  const std::int64_t dxL = t.left.sumDx(), dxR = t.right.sumDx();
  if (dyL + dyR > 0) {
    const double s = static_cast<double>(dxL + dxR) / static_cast<double>(dyL + dyR);
    const double tl = dyL ? static_cast<double>(dxL) / dyL : 0.0;
    const double tr = dyR ? static_cast<double>(dxR) / dyR : 0.0;
    const double slope = dyR > dyL ? tr : tl;
    const double diff = std::fabs(s - slope);
    if (diff > 0.0175 || diff > 0.25 * std::fabs(slope)) rejected = true;
  }
  const std::int64_t sumDx = dxL + dxR, sumDy = dyL + dyR;
  out.rejected = rejected;
  out.sumDy = sumDy;

  const BorderShared& ext = t.shared_;
  if (rejected || sumDy < 100) {
    int top = t.top, bottom = t.bottom;
    int topLeft = t.topLeft, topRight = t.topRight;
    int bottomLeft = t.bottomLeft, bottomRight = t.bottomRight;
    if (!rejected) {
      if (top < 0) {
        top = 0;
        bottom = rows - 1;
        topLeft = bottomLeft = 0;
        topRight = bottomRight = rowPixels - 1;
      } else if (bottom < 0) {
        bottom = rows - 1;
        bottomLeft = 0;
        bottomRight = rowPixels - 1;
      }
    }
    CropBox& b = out.box;
    b.left = std::min({topLeft, ext.leftmostCol, bottomLeft});
    b.right = std::max({ext.rightmostCol, topRight, bottomRight});
    b.top = top;
    b.bottom = bottom;
    const int least = static_cast<int>(res * 0.75);
    if (b.right - b.left < least) { b.left = 0; b.right = rowPixels - 1; }
    if (b.bottom - b.top < least) { b.top = 0; b.bottom = rows - 1; }
    AddMargins(b, rows, rowPixels);
    out.angleDegrees = 0;
    return out;
  }

  const float theta = std::atan(static_cast<float>(static_cast<double>(sumDx) / sumDy));
  const double c = std::cos(theta), s = std::sin(theta);
  const int cx = rowPixels / 2, cy = rows / 2;
  auto rx = [&](int col, int row) {
    return static_cast<int>(c * (col - cx) - s * (row - cy));
  };
  auto ry = [&](int col, int row) {
    return static_cast<int>(c * (row - cy) + s * (col - cx));
  };
  // The box is the extent of every tracked point of the content once turned
  // straight: the corners of the content's hull besides the extreme points.
  // Taking the top and bottom rows' points alone cut a skewed page's content:
  // a text block's short last line lies below the bottom row's point once
  // straightened, when the row that ends the content is the right end of the
  // long line above it.
  std::vector<EdgePoint> points;
  if (t.top >= 0) points.insert(points.end(), {{t.topLeft, t.top}, {t.topRight, t.top}});
  if (t.bottom >= 0) points.insert(points.end(), {{t.bottomLeft, t.bottom}, {t.bottomRight, t.bottom}});
  if (ext.leftmostSeen) points.push_back({ext.leftmostCol, ext.leftmostRow});
  if (ext.rightmostSeen) points.push_back({ext.rightmostCol, ext.rightmostRow});
  points.insert(points.end(), t.hull.leftChain().begin(), t.hull.leftChain().end());
  points.insert(points.end(), t.hull.rightChain().begin(), t.hull.rightChain().end());
  // Closed segments place the extreme points, so a slope measured over 100
  // rows has some; without any the box stays unset and the page unchanged.
  if (points.empty()) return out;
  CropBox& b = out.box;
  b.left = b.top = std::numeric_limits<int>::max();
  b.right = b.bottom = std::numeric_limits<int>::min();
  for (const EdgePoint& p : points) {
    b.left = std::min(b.left, rx(p.col, p.row));
    b.right = std::max(b.right, rx(p.col, p.row));
    b.top = std::min(b.top, ry(p.col, p.row));
    b.bottom = std::max(b.bottom, ry(p.col, p.row));
  }
  const int hw = static_cast<int>(c * rowPixels + rows * std::fabs(s) + 0.5) / 2;
  const int hh = static_cast<int>(c * rows + rowPixels * std::fabs(s) + 0.5) / 2;
  b.left += hw;
  b.right += hw;
  b.top += hh;
  b.bottom += hh;
  const int m = t.photo() ? 2 : static_cast<int>(res * 0.1);
  if (b.top > m - 1) b.top -= m;
  if (b.left > m - 1) b.left -= m;
  if (b.right < 2 * hw - m) b.right += m;
  if (b.bottom < 2 * hh - m) b.bottom += m;
  out.angleDegrees = theta * -57.29578;
  return out;
}

}  // namespace pagetrim
