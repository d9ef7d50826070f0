// The scroll bar control: a bar that is a window of its own, laid along its
// longer side (SBS_VERT turns it upright). Arrow buttons at both ends, a
// dithered track and a square thumb, as Windows draws a bar without a page.
// It never moves its thumb itself: each click, drag step or key goes to the
// parent as WM_HSCROLL or WM_VSCROLL, and the parent sets the position it
// wants. While the thumb is dragged it is drawn where the pointer holds it.
#include <algorithm>

#include "platform/dialog/control_common.h"
#include "platform/paint/child_windows.h"
#include "platform/paint/paint.h"
#include "platform/user/input.h"
#include "platform/user/scroll_bars.h"

namespace lumaro::dialog {
namespace {

// The setters keep min <= pos <= max. A drag changes track_pos alone; pos waits for the parent to
// set it.
struct ScrollBarControlState {
  HFONT font;
  int min = 0;
  int max = 100;
  int pos = 0;
  bool focused = false;
  bool dragging = false;
  int track_pos = 0;    // where the dragged thumb is drawn
  int grab_offset = 0;  // from the thumb's start to where it was taken
};

bool Vertical(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & SBS_VERT) != 0; }

// The bar's geometry along its length: `length` pixels, arrows of `arrow`.
struct Layout {
  int length;
  int arrow;
  int breadth;
  int TrackStart() const { return arrow; }
  int TrackEnd() const { return length - arrow; }
  // As long as the bar is broad, or the whole track when that is shorter: a bar of 100 by 16 has
  // arrows of 16, a track of 68 and a thumb of 16.
  int Thumb() const { return std::min(breadth, std::max(0, TrackEnd() - TrackStart())); }
};

// Read from the client area at each use, so a resized bar needs no update. At 20 by 16 the arrows
// shrink to 10 each and leave no track.
Layout LayoutOf(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  bool v = Vertical(hwnd);
  int length = v ? r.bottom : r.right, breadth = v ? r.right : r.bottom;
  return Layout{length, std::min(breadth, length / 2), breadth};
}

// The thumb's start along the bar for a position.
int ThumbStart(const Layout& l, const ScrollBarControlState& s, int pos) {
  int free = l.TrackEnd() - l.TrackStart() - l.Thumb();
  int span = s.max - s.min;
  if (span <= 0 || free <= 0) return l.TrackStart();
  // The product is taken in 64 bits because a wide range times the free pixels can exceed an int.
  // On the 100 by 16 bar 52 pixels are free, so position 25 of 0 to 100 starts at 16 + 13 = 29.
  return l.TrackStart() +
         static_cast<int>(static_cast<long long>(std::clamp(pos, s.min, s.max) - s.min) * free / span);
}

// The position whose thumb starts nearest to `start`.
int PosForThumbStart(const Layout& l, const ScrollBarControlState& s, int start) {
  int free = l.TrackEnd() - l.TrackStart() - l.Thumb();
  int span = s.max - s.min;
  if (span <= 0 || free <= 0) return s.min;
  // A pointer dragged past either end stops at min or max. With 52 pixels free and a range of 0 to
  // 100, start 29 gives back 25 and start 30 gives 27: positions between pixels cannot be reached
  // by dragging.
  long long off = std::clamp(start - l.TrackStart(), 0, free);
  return s.min + static_cast<int>((off * span + free / 2) / free);
}

bool HasThumb(const Layout& l, const ScrollBarControlState& s) {
  return s.max > s.min && l.TrackEnd() - l.TrackStart() >= l.Thumb() && l.Thumb() > 0;
}

// Takes a stretch along the bar at full breadth, so painting need not care which way the bar lies.
RECT Along(HWND hwnd, int from, int to) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return Vertical(hwnd) ? RECT{0, from, r.right, to} : RECT{from, 0, to, r.bottom};
}

// Sent, not posted, so the parent may already have set a new position when this returns. The
// message has 16 bits for the position: 70000 arrives as 4464. During a drag, SBM_GETSCROLLINFO
// with SIF_TRACKPOS gives the parent the full value.
void Notify(HWND hwnd, int request, int pos) {
  if (HWND parent = GetParent(hwnd)) {
    SendMessage(parent, Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL,
                MAKELONG(static_cast<WORD>(request), static_cast<WORD>(pos)), hwnd.Value());
  }
}

// A request is complete at once: the end follows it directly, and the later button release sends
// nothing because no drag is on. The position is 0, since only the thumb requests carry one.
void Request(HWND hwnd, int request) {
  Notify(hwnd, request, 0);
  Notify(hwnd, SB_ENDSCROLL, 0);
}

// An arrow head of four rows pointing to the bar's start (`back`) or end.
void DrawArrowHead(HDC dc, const RECT& box, bool vertical, bool back, HBRUSH brush) {
  int cx = (box.left + box.right - 1) / 2, cy = (box.top + box.bottom - 1) / 2;
  for (int i = 0; i < 4; ++i) {
    int half = 3 - i;
    // Towards the start the widest row lies at +1 and the tip at -2; towards the end it is the
    // reverse.
    int at = back ? 1 - i : -2 + i;
    RECT row = vertical ? RECT{cx - half, cy + at, cx + half + 1, cy + at + 1}
                        : RECT{cx + at, cy - half, cx + at + 1, cy + half + 1};
    FillRect(dc, &row, brush);
  }
}

void Paint(HWND hwnd, const ScrollBarControlState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  Layout l = LayoutOf(hwnd);
  bool vertical = Vertical(hwnd);
  // An empty range looks like a disabled window: grey arrows and no thumb.
  bool enabled = IsWindowEnabled(hwnd) && s.max > s.min;
  RECT track = Along(hwnd, l.TrackStart(), l.TrackEnd());
  for (int y = track.top; y < track.bottom; ++y)
    for (int x = track.left; x < track.right; ++x)
      SetPixel(dc, x, y, GetSysColor(((x + y) & 1) ? COLOR_BTNFACE : COLOR_BTNHIGHLIGHT));
  for (bool back : {true, false}) {
    RECT button = back ? Along(hwnd, 0, l.arrow) : Along(hwnd, l.length - l.arrow, l.length);
    FillRect(dc, &button, SysBrush(COLOR_BTNFACE));
    DrawEdge3D(dc, button, false);
    DrawArrowHead(dc, button, vertical, back, SysBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  }
  if (enabled && HasThumb(l, s)) {
    // During a drag the thumb follows track_pos, even if the parent sets another position
    // meanwhile.
    int start = ThumbStart(l, s, s.dragging ? s.track_pos : s.pos);
    RECT thumb = Along(hwnd, start, start + l.Thumb());
    FillRect(dc, &thumb, SysBrush(COLOR_BTNFACE));
    DrawEdge3D(dc, thumb, false);
    if (s.focused) {
      RECT focus{thumb.left + 3, thumb.top + 3, thumb.right - 3, thumb.bottom - 3};
      DrawFocusRect(dc, &focus);
    }
  }
  EndPaint(hwnd, &ps);
}

void Press(HWND hwnd, ScrollBarControlState& s, int at) {
  // Comes before the range test, so a bar with nothing to scroll still takes the focus.
  if (GetWindowLong(hwnd, GWL_STYLE) & WS_TABSTOP) SetFocus(hwnd);
  if (s.max <= s.min) return;
  Layout l = LayoutOf(hwnd);
  // The LEFT and RIGHT codes have the same values as UP and DOWN, so they serve an upright bar
  // too.
  if (at < l.arrow) return Request(hwnd, SB_LINELEFT);
  if (at >= l.length - l.arrow) return Request(hwnd, SB_LINERIGHT);
  if (!HasThumb(l, s)) return;
  int start = ThumbStart(l, s, s.pos);
  if (at < start) return Request(hwnd, SB_PAGELEFT);
  if (at >= start + l.Thumb()) return Request(hwnd, SB_PAGERIGHT);
  s.dragging = true;
  s.track_pos = s.pos;
  // Taken at 35 with the thumb starting at 29, the offset is 6; DragTo subtracts it, so the thumb
  // does not jump to the pointer. The capture then brings moves and the release from outside the
  // window as well.
  s.grab_offset = at - start;
  SetCapture(hwnd);
}

void DragTo(HWND hwnd, ScrollBarControlState& s, int at) {
  int next = PosForThumbStart(LayoutOf(hwnd), s, at - s.grab_offset);
  // Moves within one position send nothing. track_pos is set before the parent hears of it, so a
  // query from its handler reads the new value.
  if (next == s.track_pos) return;
  s.track_pos = next;
  InvalidateRect(hwnd, nullptr, TRUE);
  Notify(hwnd, SB_THUMBTRACK, next);
}

// Arrow keys across the bar's direction are refused and go on to DefWindowProc.
bool Key(HWND hwnd, WPARAM key) {
  bool vertical = Vertical(hwnd);
  switch (key) {
    case VK_LEFT: if (vertical) return false; Request(hwnd, SB_LINELEFT); return true;
    case VK_UP: if (!vertical) return false; Request(hwnd, SB_LINEUP); return true;
    case VK_RIGHT: if (vertical) return false; Request(hwnd, SB_LINERIGHT); return true;
    case VK_DOWN: if (!vertical) return false; Request(hwnd, SB_LINEDOWN); return true;
    case VK_PRIOR: Request(hwnd, SB_PAGELEFT); return true;
    case VK_NEXT: Request(hwnd, SB_PAGERIGHT); return true;
    case VK_HOME: Request(hwnd, SB_LEFT); return true;
    case VK_END: Request(hwnd, SB_RIGHT); return true;
    default: return false;
  }
}

// The casts to short keep the sign: with the mouse captured, a point before the window's start is
// negative, and -5 would otherwise read as 65531.
int PointerAlong(HWND hwnd, LPARAM lparam) {
  return Vertical(hwnd) ? static_cast<short>(HIWORD(lparam)) : static_cast<short>(LOWORD(lparam));
}

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  ScrollBarControlState* s = ControlState<ScrollBarControlState>(hwnd, msg);
  if (!s) return DefWindowProc(hwnd, msg, wparam, lparam);
  if (LRESULT r = 0; CommonControlMessage(hwnd, msg, wparam, lparam, s->font, &r)) return r;
  // An upper bound below the lower one gives an empty range at lo, which also keeps the clamp
  // valid. The position is pulled in: 80 becomes 50 when the range shrinks to 0 to 50.
  auto set_range = [&](int lo, int hi) {
    s->min = lo;
    s->max = std::max(lo, hi);
    s->pos = std::clamp(s->pos, s->min, s->max);
  };
  switch (msg) {
    case WM_PAINT:
      Paint(hwnd, *s);
      return 0;
    // Answers the position before the change and does not notify the parent, so the parent can
    // send this from its scroll handler without a loop.
    case SBM_SETPOS: {
      int old = s->pos;
      s->pos = std::clamp(static_cast<int>(wparam), s->min, s->max);
      if (lparam) InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case SBM_GETPOS:
      return s->pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      int old = s->pos;
      set_range(static_cast<int>(wparam), static_cast<int>(lparam));
      if (msg == SBM_SETRANGEREDRAW) InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case SBM_GETRANGE:
      if (wparam) *reinterpret_cast<LPINT>(wparam) = s->min;
      if (lparam) *reinterpret_cast<LPINT>(lparam) = s->max;
      return 0;
    case SBM_SETSCROLLINFO: {
      auto* info = reinterpret_cast<LPCSCROLLINFO>(lparam);
      if (!info) return s->pos;
      // Range before position, so that a new position is held to the new range and not to the old
      // one. A page size is ignored here and reported as 0 below.
      if (info->fMask & SIF_RANGE) set_range(info->nMin, info->nMax);
      if (info->fMask & SIF_POS) s->pos = std::clamp(info->nPos, s->min, s->max);
      if (wparam) InvalidateRect(hwnd, nullptr, TRUE);
      return s->pos;
    }
    case SBM_GETSCROLLINFO: {
      auto* info = reinterpret_cast<LPSCROLLINFO>(lparam);
      if (!info) return FALSE;
      if (info->fMask & SIF_RANGE) {
        info->nMin = s->min;
        info->nMax = s->max;
      }
      if (info->fMask & SIF_PAGE) info->nPage = 0;
      if (info->fMask & SIF_POS) info->nPos = s->pos;
      if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s->dragging ? s->track_pos : s->pos;
      return TRUE;
    }
    case WM_GETDLGCODE:
      // Without this the dialog manager would take the arrow keys to move the focus.
      return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s->focused = msg == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_KEYDOWN:
      if (Key(hwnd, wparam)) return 0;
      return DefWindowProc(hwnd, msg, wparam, lparam);
    case WM_LBUTTONDOWN:
    // The second of two quick presses can come as a double click; handled as a press, it scrolls
    // again.
    case WM_LBUTTONDBLCLK:
      Press(hwnd, *s, PointerAlong(hwnd, lparam));
      return 0;
    case WM_MOUSEMOVE:
      if (s->dragging) DragTo(hwnd, *s, PointerAlong(hwnd, lparam));
      return 0;
    case WM_LBUTTONUP: {
      if (!s->dragging) return 0;
      // Cleared before the parent is told, so that the next paint shows the position the parent
      // sets. If it sets none, the thumb goes back to pos.
      s->dragging = false;
      ReleaseCapture();
      InvalidateRect(hwnd, nullptr, TRUE);
      Notify(hwnd, SB_THUMBPOSITION, s->track_pos);
      Notify(hwnd, SB_ENDSCROLL, 0);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

WNDPROC ScrollBarWindowProc() { return ScrollBarProc; }

}  // namespace lumaro::dialog
