/*
 * Builds regions from rectangles or rows of spans, combines them, and answers hit tests on the
 * result. Bands are kept from top to bottom without overlap, none has an empty span list, and
 * adjoining bands with equal spans are joined by AppendBand. Equal areas therefore have equal band
 * lists, which is what lets operator== compare regions. Combine sweeps over the rows and leaves
 * each strip's x-spans to CombineSpans.
 */
#include "platform/gdi/region.h"

#include <algorithm>

namespace lumaro::gdi {

namespace {

using Spans = std::vector<std::pair<int, int>>;

bool Inside(bool a, bool b, Region::Op op) {
  switch (op) {
    case Region::Op::And: return a && b;
    case Region::Op::Or: return a || b;
    case Region::Op::Xor: return a != b;
    case Region::Op::Diff: return a && !b;
  }
  return false;
}

// Combines two span lists of one row by a sweep over their edges.
Spans CombineSpans(const Spans* a, const Spans* b, Region::Op op) {
  // A null list stands for a row the region does not reach and is treated as having no spans.
  static const Spans kNone;
  if (!a) a = &kNone;
  if (!b) b = &kNone;
  std::vector<int> xs;
  for (auto& s : *a) { xs.push_back(s.first); xs.push_back(s.second); }
  for (auto& s : *b) { xs.push_back(s.first); xs.push_back(s.second); }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  Spans out;
  size_t ia = 0, ib = 0;
  // Between neighbouring edges neither list changes, so one test settles the whole piece. For
  // [0,10) and [5,15) the edges are 0, 5, 10, 15: Xor keeps [0,5) and [10,15), Diff keeps [0,5).
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    int x0 = xs[i], x1 = xs[i + 1];
    while (ia < a->size() && (*a)[ia].second <= x0) ++ia;
    while (ib < b->size() && (*b)[ib].second <= x0) ++ib;
    bool in_a = ia < a->size() && (*a)[ia].first <= x0;
    bool in_b = ib < b->size() && (*b)[ib].first <= x0;
    if (!Inside(in_a, in_b, op)) continue;
    // Pieces that touch are joined, so Or in that example gives one span [0,15) and the spans stay
    // non-touching, as Band requires.
    if (!out.empty() && out.back().second == x0) out.back().second = x1;
    else out.emplace_back(x0, x1);
  }
  return out;
}

}  // namespace

Region Region::FromRect(int left, int top, int right, int bottom) {
  Region r;
  if (left < right && top < bottom) r.bands_.push_back({top, bottom, {{left, right}}});
  return r;
}

Region Region::FromRowSpans(int top, const std::vector<std::vector<std::pair<int, int>>>& rows) {
  Region r;
  for (size_t i = 0; i < rows.size(); ++i) {
    Spans spans;
    for (auto s : rows[i]) {
      if (s.first >= s.second) continue;
      spans.push_back(s);
    }
    std::sort(spans.begin(), spans.end());
    // Merge overlapping or touching spans.
    Spans merged;
    for (auto s : spans) {
      if (!merged.empty() && s.first <= merged.back().second) merged.back().second = std::max(merged.back().second, s.second);
      else merged.push_back(s);
    }
    // Row i covers only y = top + i. AppendBand drops rows without spans and folds equal
    // neighbours into one taller band.
    int y = top + static_cast<int>(i);
    r.AppendBand(y, y + 1, std::move(merged));
  }
  return r;
}

// Calls must come in order from top to bottom, since only the last band is looked at for joining.
void Region::AppendBand(int top, int bottom, std::vector<std::pair<int, int>> spans) {
  if (spans.empty() || top >= bottom) return;
  if (!bands_.empty() && bands_.back().bottom == top && bands_.back().spans == spans) {
    bands_.back().bottom = bottom;
    return;
  }
  bands_.push_back({top, bottom, std::move(spans)});
}

Region Region::Combine(const Region& a, const Region& b, Op op) {
  // Two rectangles meet in a rectangle: the common case of every clip on a
  // page (the DC's, the call's, the band's), taken without the sweep.
  if (op == Op::And && a.Complexity() <= 2 && b.Complexity() <= 2) {
    if (a.Empty() || b.Empty()) return Region();
    RECT ra = a.Box(), rb = b.Box();
    return FromRect(std::max(ra.left, rb.left), std::max(ra.top, rb.top), std::min(ra.right, rb.right),
                    std::min(ra.bottom, rb.bottom));
  }
  std::vector<int> ys;
  for (auto& band : a.bands_) { ys.push_back(band.top); ys.push_back(band.bottom); }
  for (auto& band : b.bands_) { ys.push_back(band.top); ys.push_back(band.bottom); }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  Region out;
  size_t ia = 0, ib = 0;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    int y0 = ys[i], y1 = ys[i + 1];
    while (ia < a.bands_.size() && a.bands_[ia].bottom <= y0) ++ia;
    while (ib < b.bands_.size() && b.bands_[ib].bottom <= y0) ++ib;
    // The bands passed over end at or above y0, so the current one covers this strip if it has
    // started; otherwise the strip lies in a gap and gets null.
    const Spans* sa = ia < a.bands_.size() && a.bands_[ia].top <= y0 ? &a.bands_[ia].spans : nullptr;
    const Spans* sb = ib < b.bands_.size() && b.bands_[ib].top <= y0 ? &b.bands_[ib].spans : nullptr;
    out.AppendBand(y0, y1, CombineSpans(sa, sb, op));
  }
  return out;
}

int Region::Complexity() const {
  if (bands_.empty()) return 1;  // NULLREGION
  if (bands_.size() == 1 && bands_[0].spans.size() == 1) return 2;  // SIMPLEREGION
  return 3;  // COMPLEXREGION
}

RECT Region::Box() const {
  if (bands_.empty()) return RECT{0, 0, 0, 0};
  RECT r{bands_.front().spans.front().first, bands_.front().top, bands_.front().spans.back().second,
         bands_.back().bottom};
  // The outer bands give top and bottom, but any band may reach furthest left or right.
  for (auto& band : bands_) {
    r.left = std::min<LONG>(r.left, band.spans.front().first);
    r.right = std::max<LONG>(r.right, band.spans.back().second);
  }
  return r;
}

const std::vector<std::pair<int, int>>* Region::RowSpans(int y) const {
  // Finds the first band ending below y; if it starts after y, the row falls in a gap between
  // bands. The pointer returned is into this region and lasts only while its bands are unchanged.
  auto it = std::upper_bound(bands_.begin(), bands_.end(), y, [](int v, const Band& b) { return v < b.bottom; });
  if (it == bands_.end() || it->top > y) return nullptr;
  return &it->spans;
}

bool Region::Contains(int x, int y) const {
  const Spans* spans = RowSpans(y);
  if (!spans) return false;
  for (auto& s : *spans) {
    // Spans are sorted, so once x lies before one, no later span can hold it.
    if (x < s.first) return false;
    if (x < s.second) return true;
  }
  return false;
}

bool Region::Intersects(const RECT& r) const {
  return !Combine(*this, FromRect(r.left, r.top, r.right, r.bottom), Op::And).Empty();
}

// Moving all edges by the same amount keeps order and gaps, so nothing needs joining again.
void Region::Offset(int dx, int dy) {
  for (auto& band : bands_) {
    band.top += dy;
    band.bottom += dy;
    for (auto& s : band.spans) {
      s.first += dx;
      s.second += dx;
    }
  }
}

}  // namespace lumaro::gdi
