#include "printing/render/bandmill/line_geometry.h"

#include <cstdlib>

namespace bandmill {
namespace {

// round(10000 x sin(i degrees)) for i = 0 to 90, and a 0 for the
// interpolation past 90.
constexpr std::int16_t kSine[92] = {
    0,    175,  349,  523,  698,  872,  1045, 1219, 1392, 1564, 1736, 1908, 2079, 2250, 2419, 2588,
    2756, 2924, 3090, 3256, 3420, 3584, 3746, 3907, 4067, 4226, 4384, 4540, 4695, 4848, 5000, 5150,
    5299, 5446, 5592, 5736, 5878, 6018, 6157, 6293, 6428, 6561, 6691, 6820, 6947, 7071, 7193, 7314,
    7431, 7547, 7660, 7771, 7880, 7986, 8090, 8192, 8290, 8387, 8480, 8572, 8660, 8746, 8829, 8910,
    8988, 9063, 9135, 9205, 9272, 9336, 9397, 9455, 9511, 9563, 9613, 9659, 9703, 9744, 9781, 9816,
    9848, 9877, 9903, 9925, 9945, 9962, 9976, 9986, 9994, 9998, 10000, 0};

// Outcodes: above, right, below, left.
constexpr int kAbove = 1, kRight = 2, kBelow = 4, kLeft = 8;

int Outcode(int x, int y, const QXRECT& r) {
  int code = 0;
  if (y < r.top) code |= kAbove;
  else if (y > r.bottom - 1) code |= kBelow;
  if (x > r.right - 1) code |= kRight;
  else if (x < r.left) code |= kLeft;
  return code;
}

}  // namespace

std::int32_t MulDivRound(std::int32_t a, std::int32_t b, std::int32_t c) {
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  if (c == 0) return product < 0 ? -32767 : 32767;
  const std::int64_t magnitude = (2 * std::llabs(product) + std::llabs(c)) / (2 * std::llabs(static_cast<std::int64_t>(c)));
  return static_cast<std::int32_t>((product < 0) != (c < 0) ? -magnitude : magnitude);
}

std::int16_t SinTenths(std::int16_t radius, std::int32_t angle) {
  int a = angle % 3600;
  if (a < 0) a += 3600;
  int d = a;
  if (a > 2700) d = 3600 - a;
  else if (a > 1800) d = a - 1800;
  else if (a > 900) d = 1800 - a;
  const int s = kSine[d / 10] + MulDivRound(d % 10, kSine[d / 10 + 1] - kSine[d / 10], 10);
  const std::int32_t r = MulDivRound(radius, s, 10000);
  return static_cast<std::int16_t>(a > 1800 ? -r : r);
}

std::int16_t CosTenths(std::int16_t radius, std::int32_t angle) { return SinTenths(radius, angle + 900); }

bool ClipSegment(std::int16_t* x1, std::int16_t* y1, std::int16_t* x2, std::int16_t* y2, const QXRECT& r) {
  int c1 = Outcode(*x1, *y1, r), c2 = Outcode(*x2, *y2, r);
  // Each pass puts one end on an edge; a few passes always settle a segment.
  for (int pass = 0; pass < 8 && (c1 | c2) != 0; ++pass) {
    if (c1 & c2) return true;
    const bool first = c1 != 0;
    const int code = first ? c1 : c2;
    const int ax = *x1, ay = *y1, bx = *x2, by = *y2;
    int x, y;
    if (code & kBelow) {
      y = r.bottom - 1;
      x = ax + static_cast<std::int16_t>(MulDivRound(bx - ax, y - ay, by - ay));
    } else if (code & kAbove) {
      y = r.top;
      x = ax + static_cast<std::int16_t>(MulDivRound(bx - ax, y - ay, by - ay));
    } else if (code & kRight) {
      x = r.right - 1;
      y = ay + static_cast<std::int16_t>(MulDivRound(by - ay, x - ax, bx - ax));
    } else {
      x = r.left;
      y = ay + static_cast<std::int16_t>(MulDivRound(by - ay, x - ax, bx - ax));
    }
    if (first) {
      *x1 = static_cast<std::int16_t>(x), *y1 = static_cast<std::int16_t>(y);
      c1 = Outcode(*x1, *y1, r);
    } else {
      *x2 = static_cast<std::int16_t>(x), *y2 = static_cast<std::int16_t>(y);
      c2 = Outcode(*x2, *y2, r);
    }
  }
  return (c1 | c2) != 0;
}

}  // namespace bandmill
