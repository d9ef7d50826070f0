// A region as horizontal bands of disjoint x-spans, the form clipping and the
// region calls need: combining two regions is a sweep over their band edges.
#pragma once

#include <utility>
#include <vector>

#include "platform/base/wintypes.h"

namespace lumaro::gdi {

class Region {
 public:
  struct Band {
    int top;
    int bottom;                              // exclusive
    std::vector<std::pair<int, int>> spans;  // [x0, x1), sorted, disjoint, not touching
    bool operator==(const Band&) const = default;
  };

  Region() = default;
  static Region FromRect(int left, int top, int right, int bottom);
  // One span per row, rows top..bottom-1 (used for ellipses and polygons).
  static Region FromRowSpans(int top, const std::vector<std::vector<std::pair<int, int>>>& rows);

  enum class Op { And, Or, Xor, Diff };
  static Region Combine(const Region& a, const Region& b, Op op);

  bool Empty() const { return bands_.empty(); }
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Complexity() const;
  RECT Box() const;
  bool Contains(int x, int y) const;
  bool Intersects(const RECT& r) const;
  void Offset(int dx, int dy);
  // The spans of row y, or nullptr when the row is outside every band.
  const std::vector<std::pair<int, int>>* RowSpans(int y) const;
  const std::vector<Band>& Bands() const { return bands_; }
  bool operator==(const Region&) const = default;

 private:
  void AppendBand(int top, int bottom, std::vector<std::pair<int, int>> spans);
  std::vector<Band> bands_;
};

}  // namespace lumaro::gdi
