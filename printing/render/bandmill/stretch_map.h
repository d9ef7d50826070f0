// The stretch map of a bitmap transfer: rows (or columns) of a source range
// onto a destination range of another length, in integer arithmetic. With S
// the shorter and L the longer length, Scale(v) = floor(v * L / S) maps an
// offset in the shorter range onto the longer one, and InverseScale(v) is the
// largest s with Scale(s) <= v.
#pragma once

#include <cstdint>

namespace bandmill {

struct StretchMap {
  std::int32_t sourceBase = 0;
  std::int32_t destinationBase = 0;
  bool enlarging = false;
  std::int32_t q = 1, r = 0, d = 1;  // L div S, L mod S, S

  static StretchMap Of(std::int32_t sourceFirst, std::int32_t sourceLength, std::int32_t destinationFirst,
                       std::int32_t destinationLength) {
    StretchMap m;
    m.sourceBase = sourceFirst;
    m.destinationBase = destinationFirst;
    m.enlarging = destinationLength > sourceLength;
    const std::int32_t longer = m.enlarging ? destinationLength : sourceLength;
    const std::int32_t shorter = m.enlarging ? sourceLength : destinationLength;
    m.d = shorter > 0 ? shorter : 1;
    m.q = longer / m.d;
    m.r = longer % m.d;
    return m;
  }

  std::int64_t Scale(std::int64_t v) const {
    // Floor division for negative offsets too.
    const std::int64_t n = v * r;
    const std::int64_t f = n >= 0 ? n / d : -((-n + d - 1) / d);
    return f + q * v;
  }
  std::int64_t InverseScale(std::int64_t v) const {
    const std::int64_t whole = static_cast<std::int64_t>(q) * d + r;
    std::int64_t s = v * d;
    s = s >= 0 ? s / whole : -((-s + whole - 1) / whole);
    if (Scale(s + 1) <= v) ++s;
    return s;
  }

  std::int32_t FirstSource(std::int32_t y) const {
    return static_cast<std::int32_t>((enlarging ? InverseScale(y - destinationBase) : Scale(y - destinationBase)) +
                                     sourceBase);
  }
  std::int32_t LastSource(std::int32_t y) const {
    return static_cast<std::int32_t>(
        (enlarging ? InverseScale(y - destinationBase) : Scale(y - destinationBase + 1) - 1) + sourceBase);
  }
  std::int32_t FirstDestination(std::int32_t s) const {
    return static_cast<std::int32_t>((enlarging ? Scale(s - sourceBase) : InverseScale(s - sourceBase)) +
                                     destinationBase);
  }
  std::int32_t LastDestination(std::int32_t s) const {
    return static_cast<std::int32_t>(
        (enlarging ? Scale(s - sourceBase + 1) - 1 : InverseScale(s - sourceBase)) + destinationBase);
  }
};

}  // namespace bandmill
