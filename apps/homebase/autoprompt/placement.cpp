// The prompt's placement rules.
#include "apps/homebase/autoprompt/placement.h"

#include <cstdio>

#include "apps/homebase/autoprompt/skin_text.h"

namespace homebase::autoprompt {

// Turns stored text into an edge or a point and back, and works out rectangles by arithmetic on
// the values passed in, keeping no state. In a drag, DockTarget picks the edge, then DockedRect or
// FloatingMoveRect gives the rectangle, with SkinStateOf telling which state's size supplies the
// thickness.
Edge ParsePromptState(std::string_view text) {
  std::optional<long> value = ParseInteger(TrimBlanks(text));
  if (!value || *value < 0 || *value > 4) return Edge::kFloating;
  return static_cast<Edge>(*value);
}

std::optional<POINT> ParsePromptLoc(std::string_view text) {
  std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  std::optional<long> x = ParseInteger(TrimBlanks(text.substr(0, comma)));
  std::optional<long> y = ParseInteger(TrimBlanks(text.substr(comma + 1)));
  // The range test comes before the casts because long can be wider than the 32-bit LONG, and a
  // cast would silently cut the value.
  if (!x || !y || *x < INT32_MIN || *x > INT32_MAX || *y < INT32_MIN || *y > INT32_MAX) return std::nullopt;
  return POINT{static_cast<LONG>(*x), static_cast<LONG>(*y)};
}

std::string FormatPromptLoc(POINT at) {
  // The longest text is two 11-character numbers, a comma and the terminator, 24 bytes in all.
  char text[32];
  std::snprintf(text, sizeof text, "%d,%d", static_cast<int>(at.x), static_cast<int>(at.y));
  return text;
}

bool IsDocked(Edge edge) { return edge != Edge::kFloating; }

SkinState SkinStateOf(Edge edge) {
  switch (edge) {
    case Edge::kTop:
    case Edge::kBottom:
      return SkinState::kHorizontal;
    case Edge::kLeft:
    case Edge::kRight:
      return SkinState::kVertical;
    case Edge::kFloating:
      break;
  }
  return SkinState::kFloating;
}

POINT FloatingOrigin(std::optional<POINT> stored, SIZE screen, SIZE window) {
  // Both coordinates must pass, or the pair is dropped: on a 1024 by 768 screen a stored 1024,10
  // is refused, and a 200 by 100 window goes to 412,334.
  if (stored && stored->x < screen.cx && stored->y < screen.cy) return *stored;
  return POINT{(screen.cx - window.cx) / 2, (screen.cy - window.cy) / 2};
}

Edge DockTarget(POINT cursor, const RECT& work_area, int h_thickness, int v_thickness) {
  // The order settles corners, top and bottom before the sides. With a thickness of 60 and the
  // work area's top at 0, y = 29 docks and y = 30 does not; a cursor above the top gives a
  // negative distance and docks too.
  if (cursor.y - work_area.top < h_thickness / 2) return Edge::kTop;
  if (work_area.bottom - cursor.y < h_thickness / 2) return Edge::kBottom;
  if (cursor.x - work_area.left < v_thickness / 2) return Edge::kLeft;
  if (work_area.right - cursor.x < v_thickness / 2) return Edge::kRight;
  return Edge::kFloating;
}

RECT DockedRect(Edge edge, const RECT& area, int thickness) {
  // Only the side facing the middle of the area moves: 60 thick at the bottom of a 768-high area
  // gives a top of 708.
  RECT r = area;
  switch (edge) {
    case Edge::kTop:
      r.bottom = r.top + thickness;
      break;
    case Edge::kBottom:
      r.top = r.bottom - thickness;
      break;
    case Edge::kLeft:
      r.right = r.left + thickness;
      break;
    case Edge::kRight:
      r.left = r.right - thickness;
      break;
    case Edge::kFloating:
      break;
  }
  return r;
}

RECT FloatingMoveRect(POINT cursor, SIZE window) {
  LONG left = cursor.x - window.cx / 2;
  return RECT{left, cursor.y, left + window.cx, cursor.y + window.cy};
}

}  // namespace homebase::autoprompt
