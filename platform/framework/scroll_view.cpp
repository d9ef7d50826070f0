// CScrollView: the bars a view's total size needs, their requests as
// moves of the picture, and the viewport origin of its drawing.
#include "platform/framework/scroll_view.h"

#include <algorithm>

#include "platform/framework/frame_wnd.h"
#include "platform/gdi/gdi.h"
#include "platform/user/scroll_bars.h"
#include "platform/user/window_geometry.h"

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
  ON_WM_SIZE()
  ON_MESSAGE(WM_HSCROLL, OnHScrollMessage)
  ON_MESSAGE(WM_VSCROLL, OnVScrollMessage)
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = {0, 0};

namespace {

constexpr BYTE kNoRequest = 0xFF;

// The request's step along one bar: negative back, positive on; `thumb` the
// thumb's place for the thumb requests; `last` the highest position.
int StepFor(UINT request, int pos, int thumb, int last, int page, int line) {
  switch (static_cast<int>(request)) {
    case SB_LINEUP: return -line;
    case SB_LINEDOWN: return line;
    case SB_PAGEUP: return -page;
    case SB_PAGEDOWN: return page;
    case SB_TOP: return -pos;
    case SB_BOTTOM: return last - pos;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return thumb - pos;
    default: return 0;
  }
}

}  // namespace

CScrollView::CScrollView() = default;

void CScrollView::SetScrollSizes(int map_mode, SIZE total, const SIZE& page, const SIZE& line) {
  m_nMapMode = map_mode;
  total_ = CSize(std::max(0, static_cast<int>(total.cx)), std::max(0, static_cast<int>(total.cy)));
  page_ = page;
  if (page_.cx == 0) page_.cx = total_.cx / 10;
  if (page_.cy == 0) page_.cy = total_.cy / 10;
  line_ = line;
  if (line_.cx == 0) line_.cx = std::max<LONG>(1, page_.cx / 10);
  if (line_.cy == 0) line_.cy = std::max<LONG>(1, page_.cy / 10);
  if (m_hWnd) {
    UpdateBars();
    Invalidate(TRUE);
  }
}

CPoint CScrollView::GetDeviceScrollPosition() const {
  if (!m_hWnd) return CPoint(0, 0);
  return CPoint(::GetScrollPos(m_hWnd, SB_HORZ), ::GetScrollPos(m_hWnd, SB_VERT));
}

CSize CScrollView::ClientWithoutBars() const {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  DWORD style = static_cast<DWORD>(GetWindowLong(m_hWnd, GWL_STYLE));
  int room = lumaro::user::kScrollBarSize;
  return CSize(client.right + ((style & WS_VSCROLL) ? room : 0), client.bottom + ((style & WS_HSCROLL) ? room : 0));
}

void CScrollView::UpdateBars() {
  if (updating_ || !m_hWnd || m_nMapMode == 0) return;
  updating_ = true;
  // The client area without bars: a bar is needed where the total does not
  // fit, and then the other may be too, in what the first leaves.
  CSize full = ClientWithoutBars();
  int room = lumaro::user::kScrollBarSize;
  LONG full_w = full.cx, full_h = full.cy;
  bool need_h = total_.cx > full_w, need_v = total_.cy > full_h;
  if (need_h && !need_v) need_v = total_.cy > full_h - room;
  if (need_v && !need_h) need_h = total_.cx > full_w - room;
  ::ShowScrollBar(m_hWnd, SB_HORZ, need_h);
  ::ShowScrollBar(m_hWnd, SB_VERT, need_v);
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  CPoint before = GetDeviceScrollPosition();
  struct Axis {
    int bar;
    bool needed;
    LONG total;
    LONG window;
  } axes[] = {{SB_HORZ, need_h, total_.cx, client.right}, {SB_VERT, need_v, total_.cy, client.bottom}};
  for (const Axis& a : axes) {
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, a.needed ? static_cast<int>(a.total) - 1 : 0,
                    a.needed ? static_cast<UINT>(a.window) : 0, a.needed ? ::GetScrollPos(m_hWnd, a.bar) : 0, 0};
    // A bar that already holds these values is not drawn again: a view
    // growing while it fills (a scan) sets both bars for every step.
    SCROLLINFO held{sizeof held, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    const bool same = ::GetScrollInfo(m_hWnd, a.bar, &held) && held.nMin == info.nMin && held.nMax == info.nMax &&
                      held.nPage == info.nPage && held.nPos == info.nPos;
    ::SetScrollInfo(m_hWnd, a.bar, &info, same ? FALSE : TRUE);
  }
  // A position the new size no longer allows moved back: so does the picture.
  if (!(GetDeviceScrollPosition() == before)) Invalidate(TRUE);
  updating_ = false;
}

void CScrollView::OnSize(UINT, int, int) { UpdateBars(); }

BOOL CScrollView::OnScroll(UINT code, UINT pos, BOOL do_scroll) {
  CSize by(0, 0);
  struct Axis {
    int bar;
    UINT request;  // kNoRequest: none
    LONG page, line;
    LONG* step;
  } axes[] = {{SB_HORZ, code & 0xFF, page_.cx, line_.cx, &by.cx}, {SB_VERT, (code >> 8) & 0xFF, page_.cy, line_.cy, &by.cy}};
  for (const Axis& a : axes) {
    if (a.request == kNoRequest) continue;
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(m_hWnd, a.bar, &info);
    // While dragging, the bar's track position carries the whole position.
    int thumb = (a.request == SB_THUMBTRACK) ? info.nTrackPos : static_cast<int>(pos);
    int last = std::max(0, info.nMax - static_cast<int>(info.nPage) + 1);
    *a.step = StepFor(a.request, info.nPos, thumb, last, a.page, a.line);
  }
  return OnScrollBy(by, do_scroll);
}

BOOL CScrollView::OnScrollBy(CSize by, BOOL do_scroll) {
  CPoint from = GetDeviceScrollPosition();
  CPoint to = from;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  DWORD style = static_cast<DWORD>(GetWindowLong(m_hWnd, GWL_STYLE));
  if (style & WS_HSCROLL) to.x = std::clamp<LONG>(from.x + by.cx, 0, std::max<LONG>(0, total_.cx - client.right));
  if (style & WS_VSCROLL) to.y = std::clamp<LONG>(from.y + by.cy, 0, std::max<LONG>(0, total_.cy - client.bottom));
  if (to.x == from.x && to.y == from.y) return FALSE;
  if (do_scroll) {
    ::SetScrollPos(m_hWnd, SB_HORZ, to.x, TRUE);
    ::SetScrollPos(m_hWnd, SB_VERT, to.y, TRUE);
    ::ScrollWindow(m_hWnd, from.x - to.x, from.y - to.y, nullptr, nullptr);
    ::UpdateWindow(m_hWnd);
  }
  return TRUE;
}

void CScrollView::ScrollToPosition(POINT position) {
  CPoint from = GetDeviceScrollPosition();
  OnScrollBy(CSize(position.x - from.x, position.y - from.y));
}

LRESULT CScrollView::OnHScrollMessage(WPARAM wparam, LPARAM) {
  OnScroll(MAKEWORD(static_cast<BYTE>(LOWORD(wparam)), kNoRequest), HIWORD(wparam));
  return 0;
}

LRESULT CScrollView::OnVScrollMessage(WPARAM wparam, LPARAM) {
  OnScroll(MAKEWORD(kNoRequest, static_cast<BYTE>(LOWORD(wparam))), HIWORD(wparam));
  return 0;
}

void CScrollView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
  CView::OnPrepareDC(dc, info);
  if (info || m_nMapMode == 0) return;  // a printed page draws from its own origin
  SetMapMode(dc->m_hDC, m_nMapMode);
  CPoint at = GetDeviceScrollPosition();
  SetViewportOrgEx(dc->m_hDC, -at.x, -at.y, nullptr);
}

void CScrollView::ResizeParentToFit(BOOL shrink_only) {
  CFrameWnd* frame = GetParentFrame();
  if (!frame || !m_hWnd) return;
  // The client area the view has without bars, and the one it wants.
  CSize have = ClientWithoutBars();
  LONG dw = total_.cx - have.cx, dh = total_.cy - have.cy;
  if (shrink_only) {
    dw = std::min<LONG>(dw, 0);
    dh = std::min<LONG>(dh, 0);
  }
  if (dw == 0 && dh == 0) return;
  RECT outer{};
  ::GetWindowRect(frame->m_hWnd, &outer);
  ::SetWindowPos(frame->m_hWnd, HWND(), 0, 0, outer.right - outer.left + dw, outer.bottom - outer.top + dh,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
