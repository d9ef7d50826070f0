// Line clipping into the 16-bit box.
//
// Differences and products are formed in 128 bits: coordinates reach
// +-2^31, so a difference needs 33 bits and a product 66.
#include "printing/driver/gdibridge/user_mode/drawing/line_clipping.h"

#include <algorithm>
#include <cstdlib>

#include "printing/driver/gdibridge/user_mode/drawing/ddi_mapping.h"

namespace gdibridge {
namespace {

using Wide = __int128;

constexpr std::int32_t kBoxMin = -32768;
constexpr std::int32_t kBoxMax = 32767;

int Sign(Wide v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// a * b / c rounded to nearest, halves away from zero.
std::int64_t WideMulDiv(Wide a, Wide b, Wide c) {
  if (c == 0) return 0;
  const Wide product = a * b;
  Wide quotient = product / c;
  const Wide remainder = product % c;
  const Wide absRemainder = remainder < 0 ? -remainder : remainder;
  const Wide absDivisor = c < 0 ? -c : c;
  if (2 * absRemainder >= absDivisor) quotient += Sign(product) * Sign(c);
  return static_cast<std::int64_t>(quotient);
}

std::int32_t Clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

bool Inside(const POINTL& p) { return p.x >= kBoxMin && p.x <= kBoxMax && p.y >= kBoxMin && p.y <= kBoxMax; }

QXPOINT To16(const POINTL& p) { return QXPOINT{Safe32to16(p.x), Safe32to16(p.y)}; }

bool BoxesOverlap(const LINESEG& s1, const LINESEG& s2) {
  return std::max(s1.start.x, s1.end.x) >= std::min(s2.start.x, s2.end.x) &&
         std::max(s2.start.x, s2.end.x) >= std::min(s1.start.x, s1.end.x) &&
         std::max(s1.start.y, s1.end.y) >= std::min(s2.start.y, s2.end.y) &&
         std::max(s2.start.y, s2.end.y) >= std::min(s1.start.y, s1.end.y);
}

bool Within(const LINESEG& s, const POINTL& p) {
  return p.x >= std::min(s.start.x, s.end.x) && p.x <= std::max(s.start.x, s.end.x) &&
         p.y >= std::min(s.start.y, s.end.y) && p.y <= std::max(s.start.y, s.end.y);
}

POINTL CrossHorizontal(const LINESEG& s, std::int32_t y) {
  return POINTL{Clamp32(s.start.x + WideMulDiv(Wide{y} - s.start.y, Wide{s.end.x} - s.start.x,
                                               Wide{s.end.y} - s.start.y)),
                y};
}

POINTL CrossVertical(const LINESEG& s, std::int32_t x) {
  return POINTL{x, Clamp32(s.start.y + WideMulDiv(Wide{x} - s.start.x, Wide{s.end.y} - s.start.y,
                                                  Wide{s.end.x} - s.start.x))};
}

}  // namespace

std::int32_t Round28_4to32(std::int32_t value) {
  std::int32_t whole = value / 16;
  const std::int32_t rest = value % 16;
  if (rest > 7) ++whole;
  if (rest < -7) --whole;
  return whole;
}

int ZeroLengthLine(const LINESEG& segment) {
  return segment.start.x == segment.end.x && segment.start.y == segment.end.y;
}

int DirectionTo(const POINTL& a, const POINTL& b, const POINTL& c) {
  const Wide cross = (Wide{b.x} - a.x) * (Wide{c.y} - a.y) - (Wide{b.y} - a.y) * (Wide{c.x} - a.x);
  return Sign(cross);
}

int DoesIntersect(const LINESEG& s1, const LINESEG& s2) {
  if (!BoxesOverlap(s1, s2)) return 0;
  const int d1 = DirectionTo(s2.start, s2.end, s1.start);
  const int d2 = DirectionTo(s2.start, s2.end, s1.end);
  const int d3 = DirectionTo(s1.start, s1.end, s2.start);
  const int d4 = DirectionTo(s1.start, s1.end, s2.end);
  // An end on the other's line meets it only where it lies within the
  // other's extent; taking every such end for a meeting made an end point
  // on a border's line, far outside the box, a crossing of that border.
  if (d1 == 0 && Within(s2, s1.start)) return 1;
  if (d2 == 0 && Within(s2, s1.end)) return 1;
  if (d3 == 0 && Within(s1, s2.start)) return 1;
  if (d4 == 0 && Within(s1, s2.end)) return 1;
  return d1 * d2 < 0 && d3 * d4 < 0;
}

int FindIntersections(const LINESEG& segment, POINTL out[2]) {
  const LINESEG top{{kBoxMin, kBoxMin}, {kBoxMax, kBoxMin}};
  const LINESEG bottom{{kBoxMin, kBoxMax}, {kBoxMax, kBoxMax}};
  const LINESEG left{{kBoxMin, kBoxMin}, {kBoxMin, kBoxMax}};
  const LINESEG right{{kBoxMax, kBoxMin}, {kBoxMax, kBoxMax}};
  const POINTL& s = segment.start;
  const POINTL& e = segment.end;

  // A segment lying on a border line meets the crossing borders only.
  if (s.x == e.x && (s.x == kBoxMin || s.x == kBoxMax)) {
    if (DoesIntersect(segment, top)) out[0] = POINTL{s.x, kBoxMin};
    else if (DoesIntersect(segment, bottom)) out[0] = POINTL{s.x, kBoxMax};
    else return 0;
    return 1;
  }
  if (s.y == e.y && (s.y == kBoxMin || s.y == kBoxMax)) {
    if (DoesIntersect(segment, left)) out[0] = POINTL{kBoxMin, s.y};
    else if (DoesIntersect(segment, right)) out[0] = POINTL{kBoxMax, s.y};
    else return 0;
    return 1;
  }

  int n = 0;
  bool skipLeft = false, skipRight = false, skipBottom = false;
  if (DoesIntersect(segment, top)) {
    out[n] = CrossHorizontal(segment, kBoxMin);
    skipLeft = out[n].x == kBoxMin;
    skipRight = out[n].x == kBoxMax;
    ++n;
  }
  if (n < 2 && !skipLeft && DoesIntersect(segment, left)) {
    out[n] = CrossVertical(segment, kBoxMin);
    skipBottom = skipBottom || out[n].y == kBoxMax;
    ++n;
  }
  if (n < 2 && !skipRight && DoesIntersect(segment, right)) {
    out[n] = CrossVertical(segment, kBoxMax);
    skipBottom = skipBottom || out[n].y == kBoxMax;
    ++n;
  }
  if (n < 2 && !skipBottom && DoesIntersect(segment, bottom)) out[n++] = CrossHorizontal(segment, kBoxMax);

  if (n == 2) {
    const auto far = [&](const POINTL& p, bool alongX) {
      return alongX ? std::llabs(std::int64_t{p.x} - s.x) : std::llabs(std::int64_t{p.y} - s.y);
    };
    const bool keep = far(out[1], true) >= far(out[0], true) && far(out[1], false) >= far(out[0], false);
    if (!keep) std::swap(out[0], out[1]);
  }
  return n;
}

void ClipLineSegment32To16(POINTL a, POINTL b, QXPOINT out[4], int* count) {
  const bool aInside = Inside(a);
  const bool bInside = Inside(b);
  if (aInside && bInside) {
    out[0] = To16(a);
    out[1] = To16(b);
    *count = 2;
    return;
  }
  POINTL crossings[2];
  const int n = FindIntersections(LINESEG{a, b}, crossings);
  int k = 0;
  out[k++] = To16(a);
  if (aInside || bInside) {
    // One end outside: the line leaves the box once. An inside end lying on
    // the border is itself a crossing, and taking it would draw the visible
    // part towards the clamped far end; take the crossing farthest from the
    // inside end.
    if (n > 0) {
      const POINTL& in = aInside ? a : b;
      const auto distance = [&](const POINTL& p) {
        return std::llabs(std::int64_t{p.x} - in.x) + std::llabs(std::int64_t{p.y} - in.y);
      };
      out[k++] = To16(n == 2 && distance(crossings[1]) > distance(crossings[0]) ? crossings[1] : crossings[0]);
    }
  } else {
    for (int i = 0; i < n; ++i) out[k++] = To16(crossings[i]);
  }
  out[k++] = To16(b);
  *count = k;
}

void ClipLineSegment28_4To16(POINTL a, POINTL b, QXPOINT out[4], int* count) {
  ClipLineSegment32To16(POINTL{Round28_4to32(a.x), Round28_4to32(a.y)},
                        POINTL{Round28_4to32(b.x), Round28_4to32(b.y)}, out, count);
}

}  // namespace gdibridge
