/*
 * Works out where the parts of an upright bar lie, paints them, and turns pointer positions into
 * parts and lines. No method changes the state given to the constructor, so a scrolled bar is a
 * newly built one. HitTest and Draw rest on the same derived arrow, track and thumb geometry, so a
 * click meets what was painted.
 */
#include "platform/dialog/scroll_bar.h"

#include <algorithm>

#include "platform/dialog/control_common.h"

namespace lumaro::dialog {
namespace {

constexpr int kMinThumb = 8;

// An arrow head of four rows (7, 5, 3 and 1 pixels) centred in `box`.
void DrawArrowHead(HDC dc, const RECT& box, bool up, HBRUSH brush) {
  int cx = (box.left + box.right - 1) / 2, cy = (box.top + box.bottom) / 2;
  for (int i = 0; i < 4; ++i) {
    int half = 3 - i;
    int y = up ? cy + 1 - i : cy - 2 + i;
    RECT row{cx - half, y, cx + half + 1, y + 1};
    FillRect(dc, &row, brush);
  }
}

}  // namespace

int ClampFirstLine(int first, int page, int total) { return std::clamp(first, 0, std::max(0, total - page)); }

VerticalScrollBar::VerticalScrollBar(const RECT& area, int first, int page, int total)
    : area_(area), first_(first), page_(std::max(1, page)), total_(std::max(total, 1)) {}

// Square buttons, cut to half the height on a short bar so that the two never overlap.
int VerticalScrollBar::Arrow() const {
  int height = area_.bottom - area_.top;
  return std::min(area_.right - area_.left, height / 2);
}

RECT VerticalScrollBar::Track() const {
  return RECT{area_.left, area_.top + Arrow(), area_.right, area_.bottom - Arrow()};
}

RECT VerticalScrollBar::Thumb() const {
  RECT track = Track();
  int length = track.bottom - track.top;
  if (length < kMinThumb || page_ >= total_) return RECT{track.left, track.top, track.left, track.top};
  int size = std::max(kMinThumb, length * page_ / total_);
  int range = total_ - page_;
  int top = track.top + (length - size) * std::clamp(first_, 0, range) / range;
  return RECT{track.left, top, track.right, top + size};
}

ScrollPart VerticalScrollBar::HitTest(POINT p) const {
  if (!PtInRect(&area_, p)) return ScrollPart::None;
  if (p.y < area_.top + Arrow()) return ScrollPart::LineUp;
  if (p.y >= area_.bottom - Arrow()) return ScrollPart::LineDown;
  RECT thumb = Thumb();
  if (p.y < thumb.top) return ScrollPart::PageUp;
  if (p.y >= thumb.bottom) return ScrollPart::PageDown;
  return ScrollPart::Thumb;
}

// Inverse of Thumb; free / 2 rounds to the nearest line.
int VerticalScrollBar::FirstForThumbTop(int thumb_top) const {
  RECT track = Track(), thumb = Thumb();
  int free = (track.bottom - track.top) - (thumb.bottom - thumb.top);
  int range = total_ - page_;
  if (free <= 0 || range <= 0) return 0;
  return ClampFirstLine(((thumb_top - track.top) * range + free / 2) / free, page_, total_);
}

void VerticalScrollBar::Draw(HDC dc) const {
  // The track is the classic dither of the lit and the face colour.
  RECT track = Track();
  for (int y = track.top; y < track.bottom; ++y)
    for (int x = track.left; x < track.right; ++x)
      SetPixel(dc, x, y, GetSysColor(((x + y) & 1) ? COLOR_BTNFACE : COLOR_BTNHIGHLIGHT));
  RECT up{area_.left, area_.top, area_.right, area_.top + Arrow()};
  RECT down{area_.left, area_.bottom - Arrow(), area_.right, area_.bottom};
  bool can_scroll = page_ < total_;
  HBRUSH arrow = SysBrush(can_scroll ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  for (const RECT* button : {&up, &down}) {
    FillRect(dc, button, SysBrush(COLOR_BTNFACE));
    DrawEdge3D(dc, *button, false);
    DrawArrowHead(dc, *button, button == &up, arrow);
  }
  RECT thumb = Thumb();
  if (thumb.bottom > thumb.top) {
    FillRect(dc, &thumb, SysBrush(COLOR_BTNFACE));
    DrawEdge3D(dc, thumb, false);
  }
}

}  // namespace lumaro::dialog
