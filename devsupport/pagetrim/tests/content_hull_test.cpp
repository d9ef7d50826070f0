// The content hull keeps, for every direction, the row edges that lie
// furthest that way, in little memory however many rows come.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "devsupport/pagetrim/content_hull.h"

namespace pagetrim {
namespace {

struct Row {
  int row, left, right;
};

// How far the furthest point lies along (cos a, sin a) in (column, row) axes.
template <class Points>
double Reach(const Points& points, double a) {
  double best = -1e18;
  for (const EdgePoint& p : points) best = std::max(best, std::cos(a) * p.col + std::sin(a) * p.row);
  return best;
}

TEST(ContentHull, KeepsTheFurthestEdgeInEveryDirection) {
  std::mt19937 random(7);
  struct Case {
    const char* what;
    std::vector<Row> rows;
  };
  std::vector<Case> cases;
  // A text block: ragged right ends, and a short last line that a turn of a
  // few degrees brings below the long line before it.
  Case text{"text block with a short last line", {}};
  for (int line = 0; line < 16; ++line)
    for (int r = 0; r < 45; ++r)
      text.rows.push_back({300 + 68 * line + r, 320 + static_cast<int>(random() % 6),
                           line == 15 ? 560 : 1800 + static_cast<int>(random() % 300)});
  cases.push_back(text);
  cases.push_back({"one row", {{10, 40, 90}}});
  cases.push_back({"a single point on each row", {{0, 5, 5}, {1, 5, 5}, {2, 9, 9}, {7, 1, 1}}});
  Case noisy{"noisy edges on 3000 rows", {}};
  for (int r = 0; r < 3000; ++r)
    noisy.rows.push_back({r, static_cast<int>(random() % 400), 2000 + static_cast<int>(random() % 500)});
  cases.push_back(noisy);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ContentHull hull;
    std::vector<EdgePoint> all;
    for (const Row& r : c.rows) {
      hull.AddRow(r.row, r.left, r.right);
      all.push_back({r.left, r.row});
      all.push_back({r.right, r.row});
    }
    std::vector<EdgePoint> corners = hull.leftChain();
    corners.insert(corners.end(), hull.rightChain().begin(), hull.rightChain().end());
    for (int k = 0; k < 360; ++k) {
      const double a = k * 3.14159265358979 / 180;
      EXPECT_DOUBLE_EQ(Reach(corners, a), Reach(all, a)) << "direction " << k << " degrees";
    }
    // An outline of grid points: a few hundred corners at most.
    EXPECT_LT(corners.size(), 400u);
  }
}

}  // namespace
}  // namespace pagetrim
