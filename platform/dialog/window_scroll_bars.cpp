// A window's own scroll bars, as the controls are drawn: where each lies
// in the non-client area, its parts (the vertical bar's geometry is the
// controls' scroll bar; the horizontal one is the same turned on its side)
// and its classic look: dithered track, raised arrow buttons and thumb.
#include <algorithm>
#include <mutex>

#include "platform/dialog/control_common.h"
#include "platform/dialog/scroll_bar.h"
#include "platform/gdi/gdi.h"
#include "platform/paint/paint.h"
#include "platform/user/scroll_info.h"
#include "platform/user/window.h"
#include "platform/user/window_geometry.h"

namespace lumaro::user {
namespace {

RECT Turned(const RECT& r) { return RECT{r.top, r.left, r.bottom, r.right}; }
POINT Turned(POINT p) { return POINT{p.y, p.x}; }

// The bar's geometry as a vertical bar: the horizontal one turned.
lumaro::dialog::VerticalScrollBar Geometry(HWND hwnd, int bar) {
  RECT area = ScrollBarRect(hwnd, bar);
  ScrollBarState s = ScrollStateOf(hwnd, bar);
  int total = s.max - s.min + 1;
  int first = (s.tracking ? s.track_pos : s.pos) - s.min;
  // Without a page the thumb stands for one position of the range.
  int page = s.page > 0 ? static_cast<int>(s.page) : 1;
  if (s.max <= s.min) page = total;  // no range: no thumb
  return lumaro::dialog::VerticalScrollBar(bar == SB_VERT ? area : Turned(area), first, page, total);
}

// A filled arrow head of four rows, pointing up or left for the button at
// the bar's start (`back`), else down or right.
void DrawArrowHead(HDC dc, const RECT& box, int bar, bool back, HBRUSH brush) {
  int cx = (box.left + box.right - 1) / 2, cy = (box.top + box.bottom - 1) / 2;
  for (int i = 0; i < 4; ++i) {
    int half = 3 - i;
    int at = back ? 1 - i : -2 + i;
    RECT row = bar == SB_VERT ? RECT{cx - half, cy + at, cx + half + 1, cy + at + 1}
                              : RECT{cx + at, cy - half, cx + at + 1, cy + half + 1};
    FillRect(dc, &row, brush);
  }
}

// The classic dither of the lit and the face colour, as a pattern brush of
// the window DCs' format. Bars are drawn whenever a scroll range moves, so
// the brush is made once for each pair of colours and kept while the process
// lives (the colours follow SetSysColors).
HBRUSH DitherBrush(HDC dc) {
  static std::mutex mutex;
  static HBRUSH brush{};
  static COLORREF face = 0, lit = 0;
  const COLORREF now_face = GetSysColor(COLOR_BTNFACE), now_lit = GetSysColor(COLOR_BTNHIGHLIGHT);
  std::lock_guard lock(mutex);
  if (brush && face == now_face && lit == now_lit) return brush;
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP tile = CreateCompatibleBitmap(dc, 8, 8);
  HGDIOBJ old = SelectObject(mem, tile);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) SetPixel(mem, x, y, ((x + y) & 1) ? now_face : now_lit);
  SelectObject(mem, old);
  DeleteDC(mem);
  HBRUSH made = CreatePatternBrush(tile);
  DeleteObject(tile);
  if (!made) return nullptr;
  if (brush) DeleteObject(brush);
  brush = made, face = now_face, lit = now_lit;
  return brush;
}

// The track: the dither anchored at the window's corner.
void FillTrack(HDC dc, const RECT& area) {
  if (HBRUSH dither = DitherBrush(dc)) FillRect(dc, &area, dither);
}

// A raised button face: the face colour inside the controls' raised 3-D
// edge. From 3 x 3 pixels up it is drawn as nested rectangles, each colour
// over the one before (5 fills instead of 9 for the face and the edge's 8
// lines, the same pixels).
void DrawRaisedFace(HDC dc, const RECT& r) {
  using lumaro::dialog::SysBrush;
  if (r.right - r.left < 3 || r.bottom - r.top < 3) {
    FillRect(dc, &r, SysBrush(COLOR_BTNFACE));
    lumaro::dialog::DrawEdge3D(dc, r, false);
    return;
  }
  const RECT layers[] = {r,
                         {r.left, r.top, r.right - 1, r.bottom - 1},
                         {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1},
                         {r.left + 1, r.top + 1, r.right - 2, r.bottom - 2},
                         {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}};
  const int colors[] = {COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_3DLIGHT, COLOR_BTNFACE};
  for (int i = 0; i < 5; ++i) FillRect(dc, &layers[i], SysBrush(colors[i]));
}

void DrawBar(HDC dc, HWND hwnd, int bar) {
  RECT area = ScrollBarRect(hwnd, bar);
  if (IsRectEmpty(&area)) return;
  ScrollBarState s = ScrollStateOf(hwnd, bar);
  FillTrack(dc, area);
  bool vertical = bar == SB_VERT;
  int length = vertical ? area.bottom - area.top : area.right - area.left;
  int arrow = std::min(kScrollBarSize, length / 2);
  RECT back = vertical ? RECT{area.left, area.top, area.right, area.top + arrow}
                       : RECT{area.left, area.top, area.left + arrow, area.bottom};
  RECT ahead = vertical ? RECT{area.left, area.bottom - arrow, area.right, area.bottom}
                        : RECT{area.right - arrow, area.top, area.right, area.bottom};
  bool scrolls = s.max > s.min && s.page < static_cast<UINT>(s.max - s.min + 1);
  for (bool is_back : {true, false}) {
    RECT& button = is_back ? back : ahead;
    bool grey = !scrolls || (s.disabled & (is_back ? ESB_DISABLE_LTUP : ESB_DISABLE_RTDN));
    DrawRaisedFace(dc, button);
    DrawArrowHead(dc, button, bar, is_back, lumaro::dialog::SysBrush(grey ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  }
  RECT thumb = ScrollThumbRect(hwnd, bar);
  if (!IsRectEmpty(&thumb)) {
    DrawRaisedFace(dc, thumb);
  }
}

}  // namespace

RECT ScrollBarRect(HWND hwnd, int bar) {
  if ((bar != SB_VERT && bar != SB_HORZ) || !ScrollBarShown(hwnd, bar)) return RECT{};
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  FrameMetrics f = FrameOf(style);
  RECT client{};
  GetClientRect(hwnd, &client);
  int left = f.border, top = f.border + f.caption;
  if (bar == SB_VERT) return RECT{left + client.right, top, left + client.right + kScrollBarSize, top + client.bottom};
  return RECT{left, top + client.bottom, left + client.right, top + client.bottom + kScrollBarSize};
}

RECT ScrollThumbRect(HWND hwnd, int bar) {
  RECT area = ScrollBarRect(hwnd, bar);
  if (IsRectEmpty(&area)) return RECT{};
  ScrollBarState s = ScrollStateOf(hwnd, bar);
  if ((s.disabled & ESB_DISABLE_BOTH) == ESB_DISABLE_BOTH) return RECT{};
  RECT thumb = Geometry(hwnd, bar).Thumb();
  return bar == SB_VERT ? thumb : Turned(thumb);
}

int ScrollRequestAt(HWND hwnd, int bar, POINT window_point) {
  RECT area = ScrollBarRect(hwnd, bar);
  if (!PtInRect(&area, window_point)) return -1;
  ScrollBarState s = ScrollStateOf(hwnd, bar);
  using lumaro::dialog::ScrollPart;
  ScrollPart part = Geometry(hwnd, bar).HitTest(bar == SB_VERT ? window_point : Turned(window_point));
  switch (part) {
    case ScrollPart::LineUp: return (s.disabled & ESB_DISABLE_LTUP) ? -1 : SB_LINEUP;
    case ScrollPart::LineDown: return (s.disabled & ESB_DISABLE_RTDN) ? -1 : SB_LINEDOWN;
    case ScrollPart::PageUp: return (s.disabled & ESB_DISABLE_LTUP) ? -1 : SB_PAGEUP;
    case ScrollPart::PageDown: return (s.disabled & ESB_DISABLE_RTDN) ? -1 : SB_PAGEDOWN;
    case ScrollPart::Thumb: {
      RECT thumb = ScrollThumbRect(hwnd, bar);
      return IsRectEmpty(&thumb) ? -1 : SB_THUMBTRACK;
    }
    default: return -1;
  }
}

int ScrollPosForThumbAt(HWND hwnd, int bar, int lead) {
  return ScrollStateOf(hwnd, bar).min + Geometry(hwnd, bar).FirstForThumbTop(lead);
}

namespace {

// Draws the bars named (either or both, where shown) and the corner between them.
void PaintBars(HWND hwnd, bool vertical, bool horizontal) {
  vertical = vertical && ScrollBarShown(hwnd, SB_VERT);
  horizontal = horizontal && ScrollBarShown(hwnd, SB_HORZ);
  if (!vertical && !horizontal) return;
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  if (vertical) DrawBar(dc, hwnd, SB_VERT);
  if (horizontal) DrawBar(dc, hwnd, SB_HORZ);
  if (ScrollBarShown(hwnd, SB_VERT) && ScrollBarShown(hwnd, SB_HORZ)) {
    // The square where the bars meet.
    RECT v = ScrollBarRect(hwnd, SB_VERT), h = ScrollBarRect(hwnd, SB_HORZ);
    RECT corner{v.left, h.top, v.right, h.bottom};
    FillRect(dc, &corner, lumaro::dialog::SysBrush(COLOR_BTNFACE));
  }
  ReleaseDC(hwnd, dc);
}

}  // namespace

void PaintScrollBars(HWND hwnd) { PaintBars(hwnd, true, true); }

void PaintScrollBar(HWND hwnd, int bar) { PaintBars(hwnd, bar == SB_VERT, bar == SB_HORZ); }

}  // namespace lumaro::user
