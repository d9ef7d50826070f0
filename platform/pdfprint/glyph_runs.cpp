#include "platform/pdfprint/glyph_runs.h"

#include <algorithm>

namespace pdfprint {

void FollowAdvances(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& along,
                    double tolerance, std::vector<double>& out) {
  const size_t n = x.size();
  if (along.size() != n || y.size() != n) {
    out = x;
    return;
  }
  out.resize(n);
  for (size_t start = 0; start < n;) {
    // The run's pen at its first glyph may lie anywhere in [low, high]; each
    // glyph taken into the run narrows it. The run ends before a glyph that
    // would leave nothing.
    double low = x[start] - tolerance, high = x[start] + tolerance;
    size_t end = start + 1;
    for (; end < n && y[end] == y[start]; ++end) {
      const double offset = along[end] - along[start];
      const double l = std::max(low, x[end] - offset - tolerance), h = std::min(high, x[end] - offset + tolerance);
      if (l > h) break;
      low = l, high = h;
    }
    // Nearest to the engine's own origin of the first glyph.
    const double pen = std::clamp(x[start], low, high);
    for (size_t i = start; i < end; ++i) out[i] = pen + (along[i] - along[start]);
    start = end;
  }
}

}  // namespace pdfprint
