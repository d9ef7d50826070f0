// "msctls_progress32": a range, a position and a step, drawn as blocks of
// the highlight colour in a sunken well.
#include <algorithm>

#include "platform/dialog/bars.h"
#include "platform/dialog/control_common.h"
#include "platform/paint/paint.h"

namespace lumaro::dialog {
namespace {

struct ProgressState {
  int low = 0, high = 100, pos = 0, step = 10;
};

int ClampTo(const ProgressState& s, int v) { return std::clamp(v, std::min(s.low, s.high), std::max(s.low, s.high)); }

void PaintProgress(HWND hwnd, const ProgressState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r{};
  GetClientRect(hwnd, &r);
  FillRect(dc, &r, SysBrush(COLOR_BTNFACE));
  DrawEdge3D(dc, r, true);
  RECT inner{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  int span = s.high - s.low;
  int width = inner.right - inner.left;
  int filled = span > 0 ? static_cast<int>(static_cast<long long>(width) * (s.pos - s.low) / span) : 0;
  int block = std::max(2, (inner.bottom - inner.top) * 2 / 3);
  for (int x = inner.left; x < inner.left + filled; x += block + 2) {
    RECT b{x, inner.top + 1, std::min(x + block, inner.left + filled), inner.bottom - 1};
    FillRect(dc, &b, SysBrush(COLOR_HIGHLIGHT));
  }
  EndPaint(hwnd, &ps);
}

LRESULT SetPos(HWND hwnd, ProgressState& s, int pos) {
  int old = s.pos;
  s.pos = ClampTo(s, pos);
  if (old != s.pos) InvalidateRect(hwnd, nullptr, TRUE);
  return old;
}

LRESULT CALLBACK ProgressProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  ProgressState* s = ControlState<ProgressState>(hwnd, msg);
  if (!s) return DefWindowProc(hwnd, msg, wparam, lparam);
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      PaintProgress(hwnd, *s);
      return 0;
    case PBM_SETRANGE:
    case PBM_SETRANGE32: {
      LRESULT old = MAKELONG(static_cast<WORD>(s->low), static_cast<WORD>(s->high));
      if (msg == PBM_SETRANGE) {
        s->low = LOWORD(lparam);
        s->high = HIWORD(lparam);
      } else {
        s->low = static_cast<int>(wparam);
        s->high = static_cast<int>(lparam);
      }
      s->pos = ClampTo(*s, s->pos);
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case PBM_SETPOS:
      return SetPos(hwnd, *s, static_cast<int>(wparam));
    case PBM_DELTAPOS:
      return SetPos(hwnd, *s, s->pos + static_cast<int>(wparam));
    case PBM_SETSTEP: {
      int old = s->step;
      s->step = static_cast<int>(wparam);
      return old;
    }
    case PBM_STEPIT:
      return SetPos(hwnd, *s, s->pos + s->step);
    case PBM_GETPOS:
      return s->pos;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

WNDPROC ProgressWindowProc() { return ProgressProc; }

}  // namespace lumaro::dialog
