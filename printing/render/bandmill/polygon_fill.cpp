// Polygon sets as spans: one edge per monotone chain of each polygon, walked
// down row by row with Bresenham terms; each row's crossings, in x order,
// pair into spans (alternate fill) or are first reduced to where the winding
// count leaves or reaches 0 (winding fill).
//
// The edge set is sorted, and in winding fill reduced, whenever it changes
// or its order does: chains that begin or end on a row, and edges that pass
// one another. Two chains that begin together at a top vertex stand at the
// same point with opposite directions; both stay, since the winding count
// itself keeps them from counting twice.
#include <algorithm>
#include <cstdlib>
#include <new>

#include "printing/common/cs_mem_block.h"
#include "printing/render/bandmill/band_output.h"
#include "printing/render/bandmill/polyline_output.h"
#include "printing/render/bandmill/rb_page.h"

namespace bandmill {
namespace {

// The sizes the edge table and the crossing list are limited by: 30 bytes
// an edge (and one more for the sentinel) and 2 bytes a crossing, below
// 64 KiB each.
constexpr std::size_t kStoredEdgeBytes = 30;
constexpr std::size_t kStoredCrossingBytes = 2;
constexpr std::size_t kTableLimit = 65536;

// An x step that never moves: segments of at most one pixel each way.
constexpr int kXStays = 1000;

enum Direction : std::uint8_t { kDown = 1, kUp = 2 };

struct Edge {
  // The current segment: x on the current row and its Bresenham terms.
  std::int32_t x = 0;
  std::int32_t error = 0, withoutStep = 0, withStep = 0;
  std::int32_t xStep = 0;
  bool xMajor = false;
  std::int32_t segmentEnd = 0;  // row at which the current segment ends
  // The chain: its polygon's points, the current vertex, the walk's way
  // through the vertex order and the segments left after the current one.
  const QXPOINT* polygon = nullptr;
  std::int32_t points = 0;
  std::int32_t vertex = 0;
  std::int32_t walk = 1;
  std::int32_t segmentsLeft = 0;
  std::int32_t top = 0, bottom = 0;
  Direction direction = kDown;
  bool active = true;
};

int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

const QXPOINT& Vertex(const Edge& e, std::int32_t i) { return e.polygon[((i % e.points) + e.points) % e.points]; }

// Takes the chain's next segment that moves down (horizontal ones only move
// x along); false when the chain has none left.
bool NextSegment(Edge* e) {
  while (e->segmentsLeft > 0) {
    const QXPOINT& p = Vertex(*e, e->vertex);
    e->vertex += e->walk;
    --e->segmentsLeft;
    const QXPOINT& q = Vertex(*e, e->vertex);
    e->x = p.x;
    if (q.y == p.y) {
      e->x = q.x;
      continue;
    }
    const int dx = q.x - p.x, dy = q.y - p.y;  // dy > 0: chains are walked downwards
    e->segmentEnd = q.y;
    if (std::abs(dx) <= 1 && dy <= 1) {
      e->xStep = kXStays;
      return true;
    }
    e->xStep = Sign(dx);
    e->xMajor = std::abs(dx) > dy;
    const int major = e->xMajor ? std::abs(dx) : dy;
    const int minor = e->xMajor ? dy : std::abs(dx);
    const int t = e->xMajor ? 1 : (dx >= 0 ? 1 : 0);
    e->error = 2 * minor - major + t;
    e->withoutStep = 2 * minor;
    e->withStep = 2 * minor - 2 * major;
    return true;
  }
  return false;
}

void AdvanceRow(Edge* e) {
  if (e->xStep == kXStays) return;
  if (e->xMajor) {
    e->error += e->withStep;
    e->x += e->xStep;
    while (e->error < 1) {
      e->error += e->withoutStep;
      e->x += e->xStep;
    }
  } else if (e->error < 1) {
    e->error += e->withoutStep;
  } else {
    e->x += e->xStep;
    e->error += e->withStep;
  }
}

// Calls chain(first vertex, segments, direction) for each monotone chain of
// a polygon: a run of segments whose y only increases or only decreases,
// the horizontal ones belonging to the chain before them. A polygon of only
// horizontal segments is one chain that fills nothing.
template <typename Chain>
void ForEachChain(const QXPOINT* v, std::int32_t n, Chain chain) {
  auto dir = [&](std::int32_t i) { return Sign(v[(i + 1) % n].y - v[i % n].y); };
  std::int32_t start = -1;
  for (std::int32_t i = 0; i < n && start < 0; ++i) {
    if (dir(i) == 0) continue;
    // A chain starts where the previous moving segment went the other way.
    for (std::int32_t j = 1; j <= n; ++j) {
      const int d = dir((i - j + n) % n);
      if (d != 0) {
        if (d != dir(i)) start = i;
        break;
      }
    }
  }
  if (start < 0) {
    chain(0, n, 0);
    return;
  }
  std::int32_t first = start, segments = 1;
  int d = dir(start);
  for (std::int32_t j = 1; j < n; ++j) {
    const std::int32_t i = (start + j) % n;
    const int di = dir(i);
    if (di == 0 || di == d) {
      ++segments;
      continue;
    }
    chain(first, segments, d);
    first = i, segments = 1, d = di;
  }
  chain(first, segments, d);
}

// Where the edges and the crossings live while a polygon set is filled.
class EdgeTable {
 public:
  bool Allocate(std::size_t chains) {
    if ((chains + 1) * kStoredEdgeBytes >= kTableLimit || chains * kStoredCrossingBytes >= kTableLimit) return false;
    if (edgeBlock_.Allocate(static_cast<std::uint32_t>((chains + 1) * sizeof(Edge)), kCSMemZeroFill, nullptr, 0) != 0 ||
        orderBlock_.Allocate(static_cast<std::uint32_t>((chains + 1) * (sizeof(Edge*) + sizeof(std::int32_t))),
                             kCSMemZeroFill, nullptr, 0) != 0) {
      return false;
    }
    edges_ = static_cast<Edge*>(edgeBlock_.Lock());
    order_ = static_cast<Edge**>(orderBlock_.Lock());
    if (edges_ == nullptr || order_ == nullptr) return false;
    for (std::size_t i = 0; i <= chains; ++i) new (edges_ + i) Edge();
    crossings_ = reinterpret_cast<std::int32_t*>(order_ + chains + 1);
    return true;
  }
  ~EdgeTable() {
    if (edges_ != nullptr) edgeBlock_.Unlock();
    if (order_ != nullptr) orderBlock_.Unlock();
  }
  Edge* edges() { return edges_; }
  Edge** order() { return order_; }
  std::int32_t* crossings() { return crossings_; }

 private:
  CSMemBlock edgeBlock_;
  CSMemBlock orderBlock_;
  Edge* edges_ = nullptr;
  Edge** order_ = nullptr;
  std::int32_t* crossings_ = nullptr;
};

bool SortedByX(Edge* const* order, std::size_t n) {
  for (std::size_t i = 1; i < n; ++i) {
    if (order[i]->x < order[i - 1]->x) return false;
  }
  return true;
}

// Stable insertion sort: the order is nearly right from row to row.
void SortByX(Edge** order, std::size_t n) {
  for (std::size_t i = 1; i < n; ++i) {
    Edge* e = order[i];
    std::size_t j = i;
    for (; j > 0 && order[j - 1]->x > e->x; --j) order[j] = order[j - 1];
    order[j] = e;
  }
}

// Winding fill: an edge bounds the filled area only where the winding count
// was 0 before it or is 0 after it.
void ReduceWinding(Edge** order, std::size_t n) {
  int count = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const int before = count;
    count += order[i]->direction == kDown ? 1 : -1;
    order[i]->active = before == 0 || count == 0;
  }
}

}  // namespace

bool FillPolygons(RBPage* page, const QXPOINT* points, const std::uint16_t* counts, std::size_t polygons,
                  const QXRECT& clip, const PolygonFill& fill) {
  std::int32_t ymin = 32767, ymax = -32768;
  std::size_t chains = 0;
  {
    const QXPOINT* v = points;
    for (std::size_t p = 0; p < polygons; v += counts[p], ++p) {
      for (std::uint16_t i = 0; i < counts[p]; ++i) {
        ymin = std::min<std::int32_t>(ymin, v[i].y);
        ymax = std::max<std::int32_t>(ymax, v[i].y);
      }
      if (counts[p] > 0) ForEachChain(v, counts[p], [&](std::int32_t, std::int32_t, int) { ++chains; });
    }
  }
  EdgeTable table;
  if (!table.Allocate(chains)) return false;
  Edge* edges = table.edges();
  std::size_t built = 0;
  const QXPOINT* v = points;
  for (std::size_t p = 0; p < polygons; v += counts[p], ++p) {
    if (counts[p] == 0) continue;
    const std::int32_t n = counts[p];
    ForEachChain(v, n, [&](std::int32_t first, std::int32_t segments, int d) {
      if (d == 0) return;  // horizontal only: fills nothing
      Edge& e = edges[built++];
      e.polygon = v;
      e.points = n;
      e.segmentsLeft = segments;
      e.direction = d > 0 ? kDown : kUp;
      // Walked from the top: a chain that rises in vertex order from its end.
      e.walk = d > 0 ? 1 : -1;
      e.vertex = d > 0 ? first : first + segments;
      e.top = Vertex(e, e.vertex).y;
      e.bottom = Vertex(e, d > 0 ? first + segments : first).y;
      NextSegment(&e);
    });
  }
  std::stable_sort(edges, edges + built, [](const Edge& a, const Edge& b) { return a.top < b.top; });
  edges[built].top = 32767;  // the sentinel

  Edge** order = table.order();
  std::int32_t* crossings = table.crossings();
  std::size_t active = 0, next = 0;
  int band = -1;
  RBBandOutput* out = nullptr;
  const std::int32_t end = std::min<std::int32_t>(ymax, clip.bottom);
  for (std::int32_t y = ymin; y < end; ++y) {
    bool changed = false;
    // Chains end, segments end, chains begin.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active; ++i) {
      Edge* e = order[i];
      bool alive = y < e->bottom;
      while (alive && e->segmentEnd <= y) alive = NextSegment(e);
      if (alive) {
        order[kept++] = e;
      } else {
        changed = true;
      }
    }
    active = kept;
    for (; edges[next].top <= y && next < built; ++next) {
      if (edges[next].bottom > y) {
        order[active++] = &edges[next];
        changed = true;
      }
    }
    if (changed || !SortedByX(order, active)) {
      SortByX(order, active);
      if (!fill.alternate) ReduceWinding(order, active);
    }
    std::size_t found = 0;
    for (std::size_t i = 0; i < active; ++i) {
      if (fill.alternate || order[i]->active) crossings[found++] = order[i]->x;
    }
    if (found >= 2 && y >= clip.top) {
      const int b = page->BandOfRow(y);
      if (b != band) {
        band = b;
        out = page->band(static_cast<std::uint16_t>(b));
        if (out != nullptr) {
          out->SetColors(fill.backgroundMode, fill.foreground, fill.background);
          out->SetRopBrush(fill.rop3, fill.brush);
        }
      }
      if (out != nullptr) {
        for (std::size_t i = 0; i + 1 < found; i += 2) {
          const std::int32_t left = std::max<std::int32_t>(clip.left, crossings[i]);
          const std::int32_t right = std::min<std::int32_t>(clip.right, crossings[i + 1]);
          if (left < right) {
            out->Span(static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(right));
          }
        }
      }
    }
    for (std::size_t i = 0; i < active; ++i) AdvanceRow(order[i]);
  }
  return true;
}

}  // namespace bandmill
