// The trackbar: a thumb on a sunken channel, moved within its range by a
// drag of the thumb, a click beside it (a page), the arrow keys (a line),
// Page Up and Page Down, Home and End, or a click on the channel's ends;
// each move is told to the parent as WM_HSCROLL, then TB_ENDTRACK. Ticks
// under the channel every TBM_SETTICFREQ positions with TBS_AUTOTICKS.
// Drawn in the classic look.
#include <algorithm>
#include <cstdlib>

#include "platform/dialog/control_common.h"
#include "platform/paint/child_windows.h"
#include "platform/paint/paint.h"
#include "platform/user/input.h"

namespace lumaro::dialog {
namespace {

struct TrackbarState {
  HFONT font;
  int lower = 0;
  int upper = 100;
  int pos = 0;
  int page = 20;
  int tic_freq = 1;
  int line = 1;
  bool focused = false;
  bool dragging = false;
};

constexpr int kThumbWidth = 11;
constexpr int kThumbHeight = 18;
constexpr int kChannelHeight = 4;
constexpr int kTickLength = 3;

int Clamp(const TrackbarState& s, int v) { return std::clamp(v, s.lower, std::max(s.lower, s.upper)); }

// The channel's span in x: the thumb's centre travels from its left to its right end.
void Channel(HWND hwnd, int* left, int* right) {
  RECT r{};
  GetClientRect(hwnd, &r);
  *left = r.left + kThumbWidth / 2 + 2;
  *right = std::max(*left + 1, static_cast<int>(r.right) - kThumbWidth / 2 - 3);
}

int XOf(HWND hwnd, const TrackbarState& s, int value) {
  int left = 0, right = 0;
  Channel(hwnd, &left, &right);
  int span = s.upper - s.lower;
  if (span <= 0) return left;
  return left + static_cast<int>(static_cast<long long>(value - s.lower) * (right - left) / span);
}

void Notify(HWND hwnd, int code, int pos) {
  if (HWND parent = GetParent(hwnd)) {
    SendMessage(parent, WM_HSCROLL, MAKELONG(static_cast<WORD>(code), static_cast<WORD>(pos)), hwnd.Value());
  }
}

void MoveTo(HWND hwnd, TrackbarState& s, int value, int code) {
  int next = Clamp(s, value);
  if (next != s.pos) {
    s.pos = next;
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  Notify(hwnd, code, code == TB_THUMBPOSITION ? s.pos : 0);
  Notify(hwnd, TB_ENDTRACK, 0);
}

void PaintTrackbar(HWND hwnd, const TrackbarState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r{};
  GetClientRect(hwnd, &r);
  FillRect(dc, &r, SysBrush(COLOR_BTNFACE));
  int left = 0, right = 0;
  Channel(hwnd, &left, &right);
  int thumb_top = r.top + 2;
  int channel_top = thumb_top + kThumbHeight / 2 - kChannelHeight / 2;
  RECT channel{left - 2, channel_top, right + 3, channel_top + kChannelHeight};
  FillRect(dc, &channel, SysBrush(COLOR_WINDOW));
  DrawEdge3D(dc, channel, true);
  if ((GetWindowLong(hwnd, GWL_STYLE) & TBS_AUTOTICKS) && !(GetWindowLong(hwnd, GWL_STYLE) & TBS_NOTICKS)) {
    int tick_top = thumb_top + kThumbHeight + 2;
    // Every tic_freq positions from the lower end, and the upper end.
    for (int v = s.lower; v <= s.upper; v = std::min(s.upper, v + s.tic_freq)) {
      int x = XOf(hwnd, s, v);
      RECT tick{x, tick_top, x + 1, tick_top + kTickLength + (v == s.lower || v == s.upper ? 1 : 0)};
      FillRect(dc, &tick, SysBrush(COLOR_BTNTEXT));
      if (v >= s.upper) break;
    }
  }
  int x = XOf(hwnd, s, s.pos);
  RECT thumb{x - kThumbWidth / 2, thumb_top, x - kThumbWidth / 2 + kThumbWidth, thumb_top + kThumbHeight};
  FillRect(dc, &thumb, SysBrush(COLOR_BTNFACE));
  DrawEdge3D(dc, thumb, false);
  if (s.focused) {
    RECT focus = r;
    focus.left += 1;
    focus.top += 1;
    focus.right -= 1;
    focus.bottom -= 1;
    DrawFocusRect(dc, &focus);
  }
  EndPaint(hwnd, &ps);
}

bool Key(HWND hwnd, TrackbarState& s, WPARAM key) {
  switch (key) {
    case VK_LEFT:
    case VK_UP:
      MoveTo(hwnd, s, s.pos - s.line, TB_LINEUP);
      return true;
    case VK_RIGHT:
    case VK_DOWN:
      MoveTo(hwnd, s, s.pos + s.line, TB_LINEDOWN);
      return true;
    case VK_PRIOR:
      MoveTo(hwnd, s, s.pos - s.page, TB_PAGEUP);
      return true;
    case VK_NEXT:
      MoveTo(hwnd, s, s.pos + s.page, TB_PAGEDOWN);
      return true;
    case VK_HOME:
      MoveTo(hwnd, s, s.lower, TB_TOP);
      return true;
    case VK_END:
      MoveTo(hwnd, s, s.upper, TB_BOTTOM);
      return true;
    default:
      return false;
  }
}

// The position drawn nearest to x on the channel (positions are drawn at
// whole pixels, so the neighbours of the rounded guess are tried too).
int ValueAt(HWND hwnd, const TrackbarState& s, int x) {
  int left = 0, right = 0;
  Channel(hwnd, &left, &right);
  int span = s.upper - s.lower;
  if (span <= 0) return s.lower;
  int guess = s.lower + ((x - left) * span + (right - left) / 2) / std::max(1, right - left);
  int best = guess;
  for (int v : {guess - 1, guess + 1})
    if (std::abs(XOf(hwnd, s, v) - x) < std::abs(XOf(hwnd, s, best) - x)) best = v;
  return best;
}

// A press on the thumb starts a drag: the thumb follows the mouse
// (TB_THUMBTRACK) until the release (TB_THUMBPOSITION, TB_ENDTRACK).
void Drag(HWND hwnd, TrackbarState& s, int x) {
  int next = Clamp(s, ValueAt(hwnd, s, x));
  if (next == s.pos) return;
  s.pos = next;
  InvalidateRect(hwnd, nullptr, TRUE);
  Notify(hwnd, TB_THUMBTRACK, s.pos);
}

// A click on the thumb's left or right moves a page that way; far enough
// that a page passes the click, the thumb stops at the clicked position.
void Click(HWND hwnd, TrackbarState& s, int x) {
  SetFocus(hwnd);
  int here = XOf(hwnd, s, s.pos);
  if (std::abs(x - here) <= kThumbWidth / 2) {
    s.dragging = true;
    SetCapture(hwnd);
    return;
  }
  int clicked = ValueAt(hwnd, s, x);
  if (x < here) {
    MoveTo(hwnd, s, std::max(s.pos - s.page, clicked), TB_PAGEUP);
  } else {
    MoveTo(hwnd, s, std::min(s.pos + s.page, clicked), TB_PAGEDOWN);
  }
}

LRESULT CALLBACK TrackbarProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  TrackbarState* s = ControlState<TrackbarState>(hwnd, msg);
  if (!s) return DefWindowProc(hwnd, msg, wparam, lparam);
  if (LRESULT r = 0; CommonControlMessage(hwnd, msg, wparam, lparam, s->font, &r)) return r;
  auto redraw = [&] {
    if (wparam) InvalidateRect(hwnd, nullptr, TRUE);
  };
  switch (msg) {
    case WM_PAINT:
      PaintTrackbar(hwnd, *s);
      return 0;
    case TBM_GETPOS:
      return s->pos;
    case TBM_GETRANGEMIN:
      return s->lower;
    case TBM_GETRANGEMAX:
      return s->upper;
    case TBM_SETPOS:
      s->pos = Clamp(*s, static_cast<int>(lparam));
      redraw();
      return 0;
    case TBM_SETRANGE:
      s->lower = static_cast<short>(LOWORD(lparam));
      s->upper = static_cast<short>(HIWORD(lparam));
      s->pos = Clamp(*s, s->pos);
      redraw();
      return 0;
    case TBM_SETRANGEMIN:
      s->lower = static_cast<int>(lparam);
      s->pos = Clamp(*s, s->pos);
      redraw();
      return 0;
    case TBM_SETRANGEMAX:
      s->upper = static_cast<int>(lparam);
      s->pos = Clamp(*s, s->pos);
      redraw();
      return 0;
    case TBM_SETPAGESIZE: {
      int old = s->page;
      s->page = std::max(1, static_cast<int>(lparam));
      return old;
    }
    case TBM_GETPAGESIZE:
      return s->page;
    case TBM_SETTICFREQ:
      s->tic_freq = std::max(1, static_cast<int>(wparam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case TBM_GETTICPOS: {
      long long value = s->lower + (static_cast<long long>(wparam) + 1) * s->tic_freq;
      if (value >= s->upper) return -1;
      return XOf(hwnd, *s, static_cast<int>(value));
    }
    case TBM_GETCHANNELRECT: {
      auto* out = reinterpret_cast<RECT*>(lparam);
      if (!out) return 0;
      int left = 0, right = 0;
      Channel(hwnd, &left, &right);
      int top = 2 + kThumbHeight / 2 - kChannelHeight / 2;
      *out = RECT{left - 2, top, right + 3, top + kChannelHeight};
      return 0;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s->focused = msg == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_KEYDOWN:
      if (Key(hwnd, *s, wparam)) return 0;
      return DefWindowProc(hwnd, msg, wparam, lparam);
    case WM_LBUTTONDOWN:
      Click(hwnd, *s, static_cast<short>(LOWORD(lparam)));
      return 0;
    case WM_MOUSEMOVE:
      if (s->dragging) Drag(hwnd, *s, static_cast<short>(LOWORD(lparam)));
      return 0;
    case WM_LBUTTONUP:
      if (!s->dragging) return 0;
      s->dragging = false;
      ReleaseCapture();
      Notify(hwnd, TB_THUMBPOSITION, s->pos);
      Notify(hwnd, TB_ENDTRACK, 0);
      return 0;
    case TBM_SETLINESIZE: {
      int old = s->line;
      s->line = std::max(1, static_cast<int>(lparam));
      return old;
    }
    case TBM_GETLINESIZE:
      return s->line;
    case TBM_GETTHUMBRECT: {
      auto* out = reinterpret_cast<RECT*>(lparam);
      if (!out) return 0;
      int x = XOf(hwnd, *s, s->pos);
      *out = RECT{x - kThumbWidth / 2, 2, x - kThumbWidth / 2 + kThumbWidth, 2 + kThumbHeight};
      return 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

WNDPROC TrackbarWindowProc() { return TrackbarProc; }

}  // namespace lumaro::dialog
