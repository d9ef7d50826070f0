/*
 * Works backwards from the output: SourcePoint maps the centre of an output pixel to a place in
 * the source, RowSpan solves for the columns whose place lies in or beside the source, and
 * InterpolateRow fills the other columns and blends four neighbours in these. SetUp has to return
 * true before rows are asked for, because it fixes the sine, cosine and output size that the rest
 * read. NextRow takes its row number from row_, which SetUp resets. A zero angle skips the
 * sampling and copies rows. LowestSourceRow shares the mapping and the span, so its answer follows
 * what InterpolateRow reads.
 */
#include "devsupport/pagetrim/rotation.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace pagetrim {
namespace {

// A step rounded to 30 fraction bits is off by at most half a unit, so 10000 steps drift by under
// 0.000005 pixel, far below kSlack.
constexpr int kFractionBits = 30;
constexpr double kOne = static_cast<double>(1LL << kFractionBits);
// Positions come from one floating-point start per row and fixed-point steps;
// spans are widened or narrowed by this much so that both agree on them.
constexpr double kSlack = 1e-3;

struct Interval {
  double lo, hi;  // lo <= x <= hi; empty when lo > hi
};

// The x for which lo <= a + b x < hi.
Interval Solve(double a, double b, double lo, double hi) {
  // The coordinate does not change along the row, so either every x qualifies or none does; ±1e18
  // stands for no limit.
  if (b == 0) {
    if (a >= lo && a < hi) return {-1e18, 1e18};
    return {1, 0};
  }
  double x0 = (lo - a) / b, x1 = (hi - a) / b;
  // A negative b, as the sine is for angles above 270, reverses the bounds.
  if (x0 > x1) std::swap(x0, x1);
  return {x0, x1};
}

Interval Intersect(Interval p, Interval q) { return {std::max(p.lo, q.lo), std::min(p.hi, q.hi)}; }

}  // namespace

bool Rotation::SetUp(const std::uint8_t* src, int width, int height, std::size_t stride,
                     int bytesPerPixel, bool interpolate, double degrees, const std::uint8_t fill[3]) {
  // Only the pointer is kept, so the source must outlive the last NextRow; the fill colour is
  // copied.
  src_ = src;
  width_ = width;
  height_ = height;
  stride_ = stride;
  bytes_ = bytesPerPixel;
  interpolate_ = interpolate;
  std::memcpy(fill_, fill, 3);
  row_ = 0;
  while (degrees < 0) degrees += 360;
  while (degrees >= 360) degrees -= 360;
  // The order of the two loops above matters: a tiny negative angle can round to exactly 360 when
  // raised, and the second loop then brings it to 0. An angle of -2 becomes 358 and keeps its
  // negative sine.
  if (degrees == 0 || degrees == 90 || degrees == 180 || degrees == 270) interpolate_ = false;
  if (degrees == 0) {
    quadrant_ = Quadrant::kZero;
  } else if (degrees > 0 && degrees < 90) {
    quadrant_ = Quadrant::kBetween0And90;
  } else if (degrees > 270) {
    quadrant_ = Quadrant::kBetween270And360;
  } else {
    quadrant_ = Quadrant::kOther;
    // Angles from 90 to 270 inclusive end here, before the output size is set.
    return false;
  }
  const double radians = degrees * 3.1415927 / 180;
  sin_ = static_cast<float>(std::sin(radians));
  cos_ = static_cast<float>(std::cos(radians));
  if (quadrant_ == Quadrant::kZero) {
    sin_ = 0;
    cos_ = 1;
    tan_ = 0;
    invTan_ = 1 / std::numeric_limits<float>::max();
    outWidth_ = width;
    outHeight_ = height;
    return true;
  }
  tan_ = static_cast<float>(std::tan(radians));
  invTan_ = 1 / tan_;
  // Size of the upright box around the turned image. For 1000 x 2000 pixels at 2 degrees the width
  // is 999.39 + 69.80 = 1069.19, giving 1070 when rounded up and 1069 when rounded to nearest.
  const double w = std::fabs(double(width) * cos_) + std::fabs(double(height) * sin_);
  const double h = std::fabs(double(height) * cos_) + std::fabs(double(width) * sin_);
  if (interpolate_) {
    outWidth_ = static_cast<int>(std::ceil(w));
    outHeight_ = static_cast<int>(std::ceil(h));
  } else {
    outWidth_ = static_cast<int>(w + 0.5);
    outHeight_ = static_cast<int>(h + 0.5);
  }
  return true;
}

void Rotation::SourcePoint(int x, int y, double& sx, double& sy) const {
  const double s = sin_, c = cos_;
  if (quadrant_ == Quadrant::kBetween0And90) {
    // The source's top left corner lands width * sin below the top of the canvas here; in the
    // other branch, where the sine is negative, it lands height * |sin| from the left.
    const double yy = (y + 0.5) - width_ * s;
    sx = (x + 0.5) * c - yy * s;
    sy = yy * c + (x + 0.5) * s;
  } else {
    const double xx = (x + 0.5) + height_ * s;
    sx = xx * c - (y + 0.5) * s;
    sy = (y + 0.5) * c + xx * s;
  }
  // Whole numbers now mean source pixel centres, so the fraction is directly the blend weight.
  sx -= 0.5;
  sy -= 0.5;
}

Rotation::Span Rotation::RowSpan(int y) const {
  double ax, ay;
  SourcePoint(0, y, ax, ay);
  const double c = cos_, s = sin_;
  // Neighbours are floor(sx) and floor(sx) + 1, so a pixel touches the source from sx = -1 up to
  // width_.
  const Interval touch = Intersect(Solve(ax, c, -1 - kSlack, width_ + kSlack),
                                   Solve(ay, s, -1 - kSlack, height_ + kSlack));
  Span span{0, -1, 0, -1};
  if (touch.lo > touch.hi) return span;
  // One spare column on each side costs only a tested pixel; the ±1e9 limits keep the conversion
  // to int in range.
  span.first = static_cast<int>(std::max(0.0, std::floor(std::max(touch.lo, -1e9)) - 1));
  span.last = static_cast<int>(std::min<double>(outWidth_ - 1, std::ceil(std::min(touch.hi, 1e9)) + 1));
  // Here both neighbours must exist: with width_ 100, sx stays below 98.999, so the right one is
  // at most column 99.
  const Interval inner = Intersect(Solve(ax, c, kSlack, width_ - 1 - kSlack),
                                   Solve(ay, s, kSlack, height_ - 1 - kSlack));
  // An empty inner range starts after the last column, which hands the whole span to the tested
  // loop.
  span.innerFirst = span.last + 1;
  span.innerLast = span.last;
  if (inner.lo <= inner.hi) {
    const int f = static_cast<int>(std::max<double>(span.first, std::ceil(std::max(inner.lo, -1e9)) + 1));
    const int l = static_cast<int>(std::min<double>(span.last, std::floor(std::min(inner.hi, 1e9)) - 1));
    if (f <= l) {
      span.innerFirst = f;
      span.innerLast = l;
    }
  }
  return span;
}

int Rotation::LowestSourceRow(int y) const {
  if (quadrant_ == Quadrant::kZero) return y < height_ ? y : INT_MAX;
  const Span span = RowSpan(y);
  if (span.first > span.last) return INT_MAX;
  double sx, sy0, sy1;
  // The source row changes linearly along the output row, so its minimum is at one of the two
  // ends. The extra row subtracted below allows for fixed-point rounding.
  SourcePoint(span.first, y, sx, sy0);
  SourcePoint(span.last, y, sx, sy1);
  const double lowest = std::floor(std::min(sy0, sy1)) - 1;
  return lowest < 0 ? 0 : static_cast<int>(lowest);
}

void Rotation::NextRow(std::uint8_t* out) {
  if (quadrant_ == Quadrant::kZero) {
    if (row_ < height_) {
      std::memcpy(out, src_ + static_cast<std::size_t>(row_) * stride_, static_cast<std::size_t>(width_) * bytes_);
    } else {
      for (int x = 0; x < outWidth_; ++x) std::memcpy(out + x * bytes_, fill_, bytes_);
    }
    ++row_;
    return;
  }
  if (bytes_ == 3) {
    InterpolateRow<3>(out);
  } else {
    InterpolateRow<1>(out);
  }
  ++row_;
}

template <int B>
void Rotation::InterpolateRow(std::uint8_t* out) {
  const Span span = RowSpan(row_);
  auto fillPixel = [&](int x) {
    for (int k = 0; k < B; ++k) out[x * B + k] = fill_[k];
  };
  if (span.first > span.last) {
    for (int x = 0; x < outWidth_; ++x) fillPixel(x);
    return;
  }
  for (int x = 0; x < span.first; ++x) fillPixel(x);
  for (int x = span.last + 1; x < outWidth_; ++x) fillPixel(x);

  double sx, sy;
  SourcePoint(span.first, row_, sx, sy);
  // Starting afresh from floating point on each row keeps rounding errors from adding up down the
  // page.
  std::int64_t fx = std::llround(sx * kOne), fy = std::llround(sy * kOne);
  const std::int64_t stepX = std::llround(double(cos_) * kOne);
  const std::int64_t stepY = std::llround(double(sin_) * kOne);
  const std::uint8_t* src = src_;
  const std::size_t stride = stride_;

  // Edge bands: neighbours outside the source take the fill colour.
  auto tested = [&](int x) {
    // The shift rounds down for negative positions too: -0.25 gives column -1 and weight 192,
    // three quarters of the way to column 0.
    const int xi = static_cast<int>(fx >> kFractionBits), yi = static_cast<int>(fy >> kFractionBits);
    const int wx = static_cast<int>((fx >> (kFractionBits - 8)) & 255);
    const int wy = static_cast<int>((fy >> (kFractionBits - 8)) & 255);
    const bool c0 = xi >= 0 && xi < width_, c1 = xi + 1 >= 0 && xi + 1 < width_;
    const bool r0 = yi >= 0 && yi < height_, r1 = yi + 1 >= 0 && yi + 1 < height_;
    const std::uint8_t* row0 = r0 ? src + static_cast<std::size_t>(yi) * stride : nullptr;
    const std::uint8_t* row1 = r1 ? src + static_cast<std::size_t>(yi + 1) * stride : nullptr;
    for (int k = 0; k < B; ++k) {
      const int p00 = r0 && c0 ? row0[xi * B + k] : fill_[k];
      const int p10 = r0 && c1 ? row0[(xi + 1) * B + k] : fill_[k];
      const int p01 = r1 && c0 ? row1[xi * B + k] : fill_[k];
      const int p11 = r1 && c1 ? row1[(xi + 1) * B + k] : fill_[k];
      out[x * B + k] = Blend(p00, p10, p01, p11, wx, wy);
    }
    // The position is stepped and not worked out from x, so columns must be taken one by one from
    // span.first without a gap.
    fx += stepX;
    fy += stepY;
  };
  int x = span.first;
  for (; x < span.innerFirst && x <= span.last; ++x) tested(x);
  // No bounds tests here: RowSpan guarantees that all four neighbours exist, and reads would leave
  // the source if its inner range were too wide.
  for (; x <= span.innerLast; ++x) {
    const int xi = static_cast<int>(fx >> kFractionBits), yi = static_cast<int>(fy >> kFractionBits);
    const int wx = static_cast<int>((fx >> (kFractionBits - 8)) & 255);
    const int wy = static_cast<int>((fy >> (kFractionBits - 8)) & 255);
    const std::uint8_t* p = src + static_cast<std::size_t>(yi) * stride + static_cast<std::size_t>(xi) * B;
    for (int k = 0; k < B; ++k) {
      out[x * B + k] = Blend(p[k], p[B + k], p[stride + k], p[stride + B + k], wx, wy);
    }
    fx += stepX;
    fy += stepY;
  }
  for (; x <= span.last; ++x) tested(x);
}

template void Rotation::InterpolateRow<1>(std::uint8_t*);
template void Rotation::InterpolateRow<3>(std::uint8_t*);

}  // namespace pagetrim
