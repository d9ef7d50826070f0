// The up-down control: a click on its upper half steps the position up, on
// its lower half down, within its range; the parent hears of each step first
// (UDN_DELTAPOS) and can stop it. With UDS_SETBUDDYINT the buddy shows the
// position, and the position is read back from the buddy before a step.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/dialog/control_common.h"
#include "platform/paint/child_windows.h"
#include "platform/paint/paint.h"

namespace lumaro::dialog {
namespace {

struct UpDownState {
  HFONT font;
  int lower = 100;  // as the control starts: 100 down to 0
  int upper = 0;
  int pos = 0;
  HWND buddy;
};

int Clamp(const UpDownState& s, int v) {
  return std::clamp(v, std::min(s.lower, s.upper), std::max(s.lower, s.upper));
}

void ShowInBuddy(HWND hwnd, const UpDownState& s) {
  if (!s.buddy || !(GetWindowLong(hwnd, GWL_STYLE) & UDS_SETBUDDYINT)) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d", s.pos);
  SetWindowText(s.buddy, text);
}

void Step(HWND hwnd, UpDownState& s, int direction) {
  if (s.buddy && (GetWindowLong(hwnd, GWL_STYLE) & UDS_SETBUDDYINT)) {
    std::string text = WindowTextOf(s.buddy);
    if (!text.empty()) s.pos = Clamp(s, std::atoi(text.c_str()));
  }
  // The arrows follow the range's direction: "up" moves towards the upper end.
  int delta = s.upper >= s.lower ? direction : -direction;
  NMUPDOWN n{{hwnd, static_cast<UINT_PTR>(GetWindowLong(hwnd, GWL_ID)), UDN_DELTAPOS}, s.pos, delta};
  if (SendMessage(GetParent(hwnd), WM_NOTIFY, n.hdr.idFrom, reinterpret_cast<LPARAM>(&n))) return;
  int next = s.pos + n.iDelta;
  if (GetWindowLong(hwnd, GWL_STYLE) & UDS_WRAP) {
    int lo = std::min(s.lower, s.upper), hi = std::max(s.lower, s.upper);
    if (next > hi) next = lo;
    if (next < lo) next = hi;
  }
  s.pos = Clamp(s, next);
  ShowInBuddy(hwnd, s);
}

// A small arrow head of three rows, pointing up or down, its tip at (cx, tip_y).
void DrawArrow(HDC dc, int cx, int tip_y, bool up, HBRUSH brush) {
  for (int i = 0; i < 3; ++i) {
    int y = up ? tip_y + i : tip_y - i;
    RECT row{cx - i, y, cx + i + 1, y + 1};
    FillRect(dc, &row, brush);
  }
}

void PaintUpDown(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r{};
  GetClientRect(hwnd, &r);
  int mid = (r.top + r.bottom) / 2;
  RECT up{r.left, r.top, r.right, mid}, down{r.left, mid, r.right, r.bottom};
  for (const RECT* half : {&up, &down}) {
    FillRect(dc, half, SysBrush(COLOR_BTNFACE));
    DrawEdge3D(dc, *half, false);
  }
  int cx = (r.left + r.right) / 2;
  int up_tip = (up.top + up.bottom) / 2 - 1, down_tip = (down.top + down.bottom) / 2 + 1;
  if (IsWindowEnabled(hwnd)) {
    DrawArrow(dc, cx, up_tip, true, SysBrush(COLOR_BTNTEXT));
    DrawArrow(dc, cx, down_tip, false, SysBrush(COLOR_BTNTEXT));
  } else {
    // Disabled: grey arrows embossed with a lit copy one pixel down and right.
    for (int offset : {1, 0}) {
      HBRUSH brush = SysBrush(offset ? COLOR_BTNHIGHLIGHT : COLOR_GRAYTEXT);
      DrawArrow(dc, cx + offset, up_tip + offset, true, brush);
      DrawArrow(dc, cx + offset, down_tip + offset, false, brush);
    }
  }
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK UpDownProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  UpDownState* s = ControlState<UpDownState>(hwnd, msg);
  if (!s) return DefWindowProc(hwnd, msg, wparam, lparam);
  if (LRESULT r = 0; CommonControlMessage(hwnd, msg, wparam, lparam, s->font, &r)) return r;
  switch (msg) {
    case WM_PAINT:
      PaintUpDown(hwnd);
      return 0;
    case UDM_SETRANGE:
      s->upper = static_cast<short>(LOWORD(lparam));
      s->lower = static_cast<short>(HIWORD(lparam));
      s->pos = Clamp(*s, s->pos);
      return 0;
    case UDM_GETRANGE:
      return MAKELONG(static_cast<WORD>(s->upper), static_cast<WORD>(s->lower));
    case UDM_SETPOS: {
      int old = s->pos;
      s->pos = Clamp(*s, static_cast<short>(LOWORD(lparam)));
      ShowInBuddy(hwnd, *s);
      return old;
    }
    case UDM_GETPOS:
      return s->pos;
    case UDM_SETBUDDY: {
      HWND old = s->buddy;
      s->buddy = HWND::FromValue(static_cast<std::uint32_t>(wparam));
      return old.Value();
    }
    case UDM_GETBUDDY:
      return s->buddy.Value();
    case WM_LBUTTONDOWN: {
      RECT r{};
      GetClientRect(hwnd, &r);
      int y = static_cast<short>(HIWORD(lparam));
      Step(hwnd, *s, y < (r.top + r.bottom) / 2 ? 1 : -1);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

WNDPROC UpDownWindowProc() { return UpDownProc; }

}  // namespace lumaro::dialog
