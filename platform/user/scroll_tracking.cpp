// The default window procedure's handling of a window's own scroll bars:
// WM_NCHITTEST finds them; WM_NCLBUTTONDOWN on an arrow or the track sends
// the request and SB_ENDSCROLL; on the thumb it starts a drag, whose
// WM_NCMOUSEMOVE sends SB_THUMBTRACK at each new position and whose
// WM_NCLBUTTONUP sends SB_THUMBPOSITION and SB_ENDSCROLL.
#include "platform/user/scroll_info.h"

#include "platform/gdi/rect.h"
#include "platform/paint/child_windows.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace lumaro::user {
namespace {

POINT WindowPoint(HWND hwnd, LPARAM lparam) {
  RECT w{};
  GetWindowRect(hwnd, &w);
  return POINT{static_cast<short>(LOWORD(lparam)) - w.left, static_cast<short>(HIWORD(lparam)) - w.top};
}

int BarOfHit(WPARAM hit) {
  if (static_cast<LRESULT>(hit) == HTVSCROLL) return SB_VERT;
  if (static_cast<LRESULT>(hit) == HTHSCROLL) return SB_HORZ;
  return -1;
}

void SendRequest(HWND hwnd, int bar, int request, int pos) {
  SendMessage(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL,
              static_cast<WPARAM>(MAKELONG(static_cast<WORD>(request), static_cast<WORD>(pos))), 0);
}

// The thumb's leading edge, in window coordinates along the bar.
int ThumbLead(HWND hwnd, int bar) {
  RECT thumb = ScrollThumbRect(hwnd, bar);
  return bar == SB_VERT ? thumb.top : thumb.left;
}

int Along(int bar, POINT p) { return bar == SB_VERT ? p.y : p.x; }

}  // namespace

bool DefScrollBarMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  if (msg == WM_NCHITTEST) {
    POINT p = WindowPoint(hwnd, lparam);
    for (int bar : {SB_VERT, SB_HORZ}) {
      RECT area = ScrollBarRect(hwnd, bar);
      if (PtInRect(&area, p)) {
        *result = bar == SB_VERT ? HTVSCROLL : HTHSCROLL;
        return true;
      }
    }
    return false;
  }
  if (msg != WM_NCLBUTTONDOWN && msg != WM_NCMOUSEMOVE && msg != WM_NCLBUTTONUP) return false;
  int bar = BarOfHit(wparam);
  if (bar < 0) return false;
  *result = 0;
  POINT p = WindowPoint(hwnd, lparam);
  ScrollBarState s = ScrollStateOf(hwnd, bar);
  if (msg == WM_NCLBUTTONDOWN) {
    int request = ScrollRequestAt(hwnd, bar, p);
    if (request == SB_THUMBTRACK) {
      int grab = Along(bar, p) - ThumbLead(hwnd, bar);
      ChangeScrollState(hwnd, bar, [&](ScrollBarState& st) {
        st.tracking = true;
        st.track_pos = st.pos;
        st.grab = grab;
      });
    } else if (request >= 0) {
      SendRequest(hwnd, bar, request, 0);
      SendRequest(hwnd, bar, SB_ENDSCROLL, 0);
    }
    return true;
  }
  if (!s.tracking) return true;
  int pos = ScrollPosForThumbAt(hwnd, bar, Along(bar, p) - s.grab);
  if (msg == WM_NCMOUSEMOVE) {
    if (pos != s.track_pos) {
      ChangeScrollState(hwnd, bar, [&](ScrollBarState& st) { st.track_pos = pos; });
      PaintScrollBars(hwnd);
      SendRequest(hwnd, bar, SB_THUMBTRACK, pos);
    }
    return true;
  }
  ChangeScrollState(hwnd, bar, [&](ScrollBarState& st) {
    st.tracking = false;
    st.track_pos = pos;
  });
  SendRequest(hwnd, bar, SB_THUMBPOSITION, pos);
  SendRequest(hwnd, bar, SB_ENDSCROLL, 0);
  PaintScrollBars(hwnd);
  return true;
}

}  // namespace lumaro::user
