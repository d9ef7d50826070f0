// Lines clipped into the 16-bit box, judged against the exact part of each
// segment inside the box, computed here with wide integers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

#include "printing/driver/gdibridge/user_mode/drawing/line_clipping.h"

namespace gdibridge_test {
namespace {

using namespace gdibridge;
using Wide = __int128;

// The box includes both limits. They are in whole units, so 28.4 coordinates are compared with 16
// times these values.
constexpr std::int64_t kMin = -32768, kMax = 32767;

struct Fraction {
  Wide num, den;  // den > 0
};
// Cross-multiplying keeps the order only because both denominators are positive. The factors reach
// about 2^32 and their products about 2^64, which is why they are 128 bits wide.
bool Less(Fraction a, Fraction b) { return a.num * b.den < b.num * a.den; }

// The parameter interval of a + t(b - a) inside the box, Liang-Barsky style;
// false when the segment misses the box. Coordinates are in units of
// 1/scale.
bool ExactInterval(POINTL a, POINTL b, std::int64_t scale, Fraction* t0, Fraction* t1) {
  const Wide dx = Wide{b.x} - a.x, dy = Wide{b.y} - a.y;
  // Border i allows the t for which p[i] * t <= q[i], in the order low x, high x, low y, high y.
  const Wide p[4] = {-dx, dx, -dy, dy};
  const Wide q[4] = {Wide{a.x} - kMin * scale, kMax * scale - Wide{a.x}, Wide{a.y} - kMin * scale,
                     kMax * scale - Wide{a.y}};
  *t0 = {0, 1};
  *t1 = {1, 1};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this border, so no t crosses it: it is beyond the border along
    // its whole length or this border sets no limit.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    // A negative p enters across the border and can raise t0, a positive one leaves and can lower
    // t1; both signs are turned to keep den positive. From (-100000,10) to (100,10) the low x
    // border has p = -100100 and q = -67232, so t0 becomes 67232/100100, where x is -32768.
    Fraction r = p[i] > 0 ? Fraction{q[i], p[i]} : Fraction{-q[i], -p[i]};
    if (p[i] < 0 && Less(*t0, r)) *t0 = r;
    if (p[i] > 0 && Less(r, *t1)) *t1 = r;
  }
  // Equal ends still count as a hit: a segment that only touches the box has one visible point.
  return !Less(*t1, *t0);
}

// The sum over the common denominator is formed in integers, so nothing is rounded before the
// conversion to long double. Dividing by scale gives whole units.
long double At(std::int32_t from, std::int32_t to, Fraction t, std::int64_t scale) {
  const long double exact = static_cast<long double>(Wide{from} * t.den + (Wide{to} - from) * t.num) /
                            static_cast<long double>(t.den);
  return exact / scale;
}

struct Pt {
  long double x, y;
};

// Projects p onto the line and clamps t, so that past either end the distance is to that end. The
// length is squared, and it is 0 when a clipped polyline repeats a point; t is then 0 and the
// distance is to a.
long double DistanceToSegment(Pt p, Pt a, Pt b) {
  const long double dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
  long double t = length == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / length;
  t = std::clamp<long double>(t, 0, 1);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool OnBorder(Pt p) {
  return std::fabs(p.x - kMin) <= 1 || std::fabs(p.x - kMax) <= 1 || std::fabs(p.y - kMin) <= 1 ||
         std::fabs(p.y - kMax) <= 1;
}

// Checks the clipped polyline against the exact visible part: every point
// of the visible part lies within one unit of the polyline, and every point
// of the polyline within one unit of the visible part or of the box's
// border, where the parts outside run. Empty when it agrees.
std::string Judge(POINTL a, POINTL b, std::int64_t scale) {
  QXPOINT out[4];
  int n = 0;
  if (scale == 1) ClipLineSegment32To16(a, b, out, &n);
  else ClipLineSegment28_4To16(a, b, out, &n);
  std::ostringstream what;
  // The input and the points are written down before any check, so every message returned carries
  // them.
  what << "(" << a.x << "," << a.y << ")-(" << b.x << "," << b.y << ")/" << scale << " gave";
  for (int i = 0; i < n; ++i) what << " (" << out[i].x << "," << out[i].y << ")";
  if (n < 2 || n > 4) return what.str() + ": point count";
  Fraction t0, t1;
  // For a segment that misses the box only the point count is judged.
  if (!ExactInterval(a, b, scale, &t0, &t1)) return "";
  const Pt v0{At(a.x, b.x, t0, scale), At(a.y, b.y, t0, scale)};
  const Pt v1{At(a.x, b.x, t1, scale), At(a.y, b.y, t1, scale)};
  constexpr int kSamples = 32;
  const auto along = [](Pt p, Pt q, int i) {
    return Pt{p.x + (q.x - p.x) * i / kSamples, p.y + (q.y - p.y) * i / kSamples};
  };
  // First direction: 33 points from end to end of the visible part, each measured against the
  // nearest piece of the polyline.
  for (int i = 0; i <= kSamples; ++i) {
    const Pt p = along(v0, v1, i);
    long double best = 1e30L;
    for (int k = 0; k + 1 < n; ++k)
      best = std::min(best, DistanceToSegment(p, Pt{1.0L * out[k].x, 1.0L * out[k].y},
                                              Pt{1.0L * out[k + 1].x, 1.0L * out[k + 1].y}));
    if (best > 1.0L) {
      what << "; visible point (" << static_cast<double>(p.x) << "," << static_cast<double>(p.y) << ") not drawn";
      return what.str();
    }
  }
  for (int k = 0; k + 1 < n; ++k) {
    for (int i = 0; i <= kSamples; ++i) {
      const Pt q = along(Pt{1.0L * out[k].x, 1.0L * out[k].y}, Pt{1.0L * out[k + 1].x, 1.0L * out[k + 1].y}, i);
      // Second direction: points near a border are let through, since the polyline may run along
      // it for the parts outside.
      if (!OnBorder(q) && DistanceToSegment(q, v0, v1) > 1.0L) {
        what << "; drawn point (" << static_cast<double>(q.x) << "," << static_cast<double>(q.y)
             << ") off the visible part (" << static_cast<double>(v0.x) << "," << static_cast<double>(v0.y) << ")-("
             << static_cast<double>(v1.x) << "," << static_cast<double>(v1.y) << ")";
        return what.str();
      }
    }
  }
  return "";
}

TEST(LineClipping, TheVisiblePartKeepsItsPlaceAndSlope) {
  // The fixed seed repeats the same segments on each run with the same library.
  std::mt19937 random(34);
  const auto coordinate = [&](std::int64_t scale) -> std::int32_t {
    const std::int64_t limit = INT32_MAX;
    // Mixes the ranges where clipping can go wrong: inside the box, anywhere in 32 bits, exactly
    // on a limit, within 3 units of one, at the ends of 32 bits, and moderately outside. Both ends
    // draw independently, so the kinds combine.
    switch (random() % 6) {
      case 0: return static_cast<std::int32_t>(std::uniform_int_distribution<std::int64_t>(kMin, kMax)(random) * scale);
      case 1: return static_cast<std::int32_t>(std::uniform_int_distribution<std::int64_t>(-limit, limit)(random));
      case 2: return static_cast<std::int32_t>((random() % 2 ? kMin : kMax) * scale);
      case 3: return static_cast<std::int32_t>(((random() % 2 ? kMin : kMax) + static_cast<int>(random() % 7) - 3) * scale);
      case 4: return random() % 2 ? INT32_MIN : INT32_MAX;
      default: return static_cast<std::int32_t>(std::uniform_int_distribution<std::int64_t>(-200000, 200000)(random) * scale);
    }
  };
  int failures = 0;
  for (std::int64_t scale : {1, 16}) {
    // The failure count carries over from one scale to the next, so the whole test stops after ten
    // messages.
    for (int i = 0; i < 20000 && failures < 10; ++i) {
      const POINTL a{coordinate(scale), coordinate(scale)}, b{coordinate(scale), coordinate(scale)};
      const std::string what = Judge(a, b, scale);
      if (!what.empty()) ++failures, ADD_FAILURE() << what;
    }
  }
}

struct ClipCase {
  const char* what;
  POINTL a, b;
  std::vector<std::pair<int, int>> points;
};

// An outside end is clamped into the box and a border crossing is added, so points can repeat:
// (-100000,10) clamps to (-32768,10), which is also where the line enters. Leaving through the
// right from (-32768,0) towards (1000000000,1000000), y at x = 32767 is about 65.53, hence 66, and
// the far end clamps to the corner.
TEST(LineClipping, NamedCases) {
  const ClipCase cases[] = {
      {"far left to inside on one row", {-100000, 10}, {100, 10}, {{-32768, 10}, {-32768, 10}, {100, 10}}},
      {"wholly inside", {-5, 7}, {300, -400}, {{-5, 7}, {300, -400}}},
      {"wholly outside, crossing no border", {40000, 40000}, {50000, 45000}, {{32767, 32767}, {32767, 32767}}},
      {"through the box on the diagonal", {-40000, -40000}, {40000, 40000},
       {{-32768, -32768}, {-32768, -32768}, {32767, 32767}, {32767, 32767}}},
      {"across the box horizontally", {-50000, 0}, {50000, 0}, {{-32768, 0}, {-32768, 0}, {32767, 0}, {32767, 0}}},
      {"along the right border", {32767, -40000}, {32767, 40000}, {{32767, -32768}, {32767, -32768}, {32767, 32767}}},
      {"from the left border out through the right", {-32768, 0}, {1000000000, 1000000},
       {{-32768, 0}, {32767, 66}, {32767, 32767}}},
      {"touching the corner from outside", {32767, 32767}, {40000, 40000}, {{32767, 32767}, {32767, 32767}, {32767, 32767}}},
  };
  for (const ClipCase& c : cases) {
    QXPOINT out[4];
    int n = 0;
    ClipLineSegment32To16(c.a, c.b, out, &n);
    std::vector<std::pair<int, int>> got;
    for (int i = 0; i < n; ++i) got.emplace_back(out[i].x, out[i].y);
    EXPECT_EQ(got, c.points) << c.what;
  }
}

// 8 sixteenths are a half and go to 1, 24 are one and a half and go to 2, 23 fall just short and
// give 1. INT32_MAX is 134217727.94 and must round up, although adding 8 to it would overflow 32
// bits.
TEST(LineClipping, TwentyEightFourRoundsHalvesAwayFromZero) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {{8, 1}, {-8, -1}, {7, 0}, {-7, 0}, {24, 2}, {-24, -2},
                                                         {23, 1}, {0, 0}, {INT32_MAX, 134217728}};
  for (auto [in, out] : cases) EXPECT_EQ(Round28_4to32(in), out) << in;
}

TEST(LineClipping, DirectionAndIntersectionNearTheLimitsOfThirtyTwoBits) {
  // Differences of coordinates at +-2^31 overflow 32 bits, their products 64.
  const POINTL a{INT32_MIN, INT32_MIN}, b{INT32_MAX, INT32_MAX};
  // The answer is the sign of (b - a) x (c - a): positive for the corner with high y, negative for
  // the one with high x, 0 for a point on the line.
  EXPECT_EQ(DirectionTo(a, b, POINTL{INT32_MIN, INT32_MAX}), 1);
  EXPECT_EQ(DirectionTo(a, b, POINTL{INT32_MAX, INT32_MIN}), -1);
  EXPECT_EQ(DirectionTo(a, b, POINTL{0, 0}), 0);
  EXPECT_EQ(DoesIntersect(LINESEG{a, b}, LINESEG{{INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN}}), 1);
  EXPECT_EQ(DoesIntersect(LINESEG{{0, 0}, {10, 0}}, LINESEG{{0, 1}, {10, 1}}), 0);
  EXPECT_EQ(DoesIntersect(LINESEG{{5, 5}, {5, 5}}, LINESEG{{0, 0}, {10, 10}}), 1) << "a point on the other";
  POINTL crossings[2];
  // y stays between 0 and 1 over the whole length, so only the low and high x borders are crossed,
  // and they are reported in that order.
  ASSERT_EQ(FindIntersections(LINESEG{{INT32_MIN, 0}, {INT32_MAX, 1}}, crossings), 2);
  EXPECT_EQ(crossings[0].x, -32768);
  EXPECT_EQ(crossings[1].x, 32767);
  EXPECT_EQ(ZeroLengthLine(LINESEG{{3, 4}, {3, 4}}), 1);
}

}  // namespace
}  // namespace gdibridge_test
