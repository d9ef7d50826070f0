/*
 * Copies whole rectangles and pairs their edges into corner points.
 */
#include "uikit/widgetlib/better_rect.h"

// NOLINTNEXTLINE: the fields stay unset on purpose
CBetterRect::CBetterRect() {}

// A null pointer gives an all-zero rectangle.
CBetterRect::CBetterRect(const RECT* rect) : RECT(rect ? *rect : RECT{}) {}

CBetterRect& CBetterRect::operator=(const CBetterRect& other) {
  // Without the cast to RECT the assignment would call this operator again.
  static_cast<RECT&>(*this) = other;
  return *this;
}

CBetterRect& CBetterRect::operator=(const RECT& other) {
  static_cast<RECT&>(*this) = other;
  return *this;
}

CPoint CBetterRect::BottomLeft() const { return CPoint(left, bottom); }
CPoint CBetterRect::TopRight() const { return CPoint(right, top); }
