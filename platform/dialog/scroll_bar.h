// A vertical scroll bar that a control draws inside its own client area (the
// window layer has no non-client scroll bars): arrows at both ends, a track
// and a thumb sized to the share of the content in view. Positions are whole
// lines: `first` of `total`, `page` of them in view.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/gdi/gdi_types.h"

namespace lumaro::dialog {

// What a click on the bar asks for.
enum class ScrollPart { None, LineUp, LineDown, PageUp, PageDown, Thumb };

class VerticalScrollBar {
 public:
  // `area` is the bar's rectangle in the control's client coordinates.
  VerticalScrollBar(const RECT& area, int first, int page, int total);

  const RECT& Area() const { return area_; }
  RECT Thumb() const;
  ScrollPart HitTest(POINT p) const;
  // The first line that puts the thumb's top at `thumb_top` (for dragging).
  int FirstForThumbTop(int thumb_top) const;
  void Draw(HDC dc) const;

 private:
  int Arrow() const;
  RECT Track() const;

  RECT area_;
  int first_;
  int page_;
  int total_;
};

// The first line in view kept within 0 and the last full page.
int ClampFirstLine(int first, int page, int total);

}  // namespace lumaro::dialog
