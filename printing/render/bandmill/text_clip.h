// Rectangles of the device-font text entry: clip tests and solid fills.
#pragma once

#include <cstdint>

namespace bandmill {

struct TextRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

// 0 when the rectangle lies within the box, edges included; else 1.
inline int TextClipIntersect(const TextRect& r, const TextRect& box) {
  return r.left >= box.left && r.top >= box.top && r.right <= box.right && r.bottom <= box.bottom ? 0 : 1;
}

// The overlap of two rectangles; empty (right <= left or bottom <= top) when
// they do not meet.
inline TextRect IntersectTextRect(const TextRect& a, const TextRect& b) {
  TextRect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top, a.right < b.right ? a.right : b.right,
             a.bottom < b.bottom ? a.bottom : b.bottom};
  return r;
}

}  // namespace bandmill
