/*
 * Places bars along a frame's edges and ties them to the frame for commands and updates.
 * LayoutBars asks each visible bar for its size through CalcFixedLayout and leaves what remains to
 * the client window. A bar sends its controls' WM_COMMAND up to its parent, and on
 * WM_IDLEUPDATECMDUI calls OnUpdateCmdUI with the owning frame. CDialogBar builds its window from
 * a dialog template and keeps the template's size for later layouts.
 */
#include "platform/framework/control_bar.h"

#include "platform/dialog/dialog.h"
#include "platform/framework/afxres.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/module_state.h"
#include "platform/kernel/resources.h"
#include "platform/user/input.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CSize CControlBar::CalcFixedLayout(BOOL, BOOL horizontal) {
  RECT r{};
  GetWindowRect(&r);
  RECT parent{};
  if (CWnd* p = GetParent()) p->GetClientRect(&parent);
  // A horizontal bar spans the parent's client width and keeps its present height; a vertical one
  // does the reverse. Without a parent the span is 0.
  return horizontal ? CSize(parent.right, r.bottom - r.top) : CSize(r.right - r.left, parent.bottom);
}

// Null when the parent is missing or is not a CFrameWnd.
CFrameWnd* CControlBar::GetOwnerFrame() const { return DYNAMIC_DOWNCAST(CFrameWnd, GetParent()); }

BOOL CControlBar::OnCommand(WPARAM wparam, LPARAM lparam) {
  // The commands of a bar's controls are the frame's.
  CWnd* parent = GetParent();
  if (!parent) return FALSE;
  // The parent's answer is not passed back: with a parent, the command counts as handled here.
  parent->SendMessage(WM_COMMAND, wparam, lparam);
  return TRUE;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wparam, LPARAM) {
  CFrameWnd* frame = GetOwnerFrame();
  // The bar's own style bit is tested, so a bar in a hidden frame is still updated.
  if (frame && (GetStyle() & WS_VISIBLE)) OnUpdateCmdUI(frame, static_cast<BOOL>(wparam));
  return 0;
}

namespace {
INT_PTR CALLBACK DialogBarProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }
}  // namespace

BOOL CDialogBar::Create(CWnd* parent, UINT id_template, UINT style, UINT id) {
  if (!parent) return FALSE;
  LPCSTR name = MAKEINTRESOURCE(id_template);
  HINSTANCE module = AfxFindResourceHandle(name, RT_DIALOG);
  if (!FindResource(module, name, RT_DIALOG)) return FALSE;
  HWND hwnd = CreateDialogParam(module, name, parent->m_hWnd, DialogBarProc, 0);
  if (!hwnd) return FALSE;
  // CreateDialogParam takes no control ID, so it is set once the window exists.
  SetWindowLongPtr(hwnd, GWLP_ID, static_cast<LONG_PTR>(id));
  SetBarStyle(style);
  RECT r{};
  ::GetWindowRect(hwnd, &r);
  // Measured before a layout can stretch the window; CalcFixedLayout takes the bar's depth from
  // this size, not from the window as it stands.
  size_ = CSize(r.right - r.left, r.bottom - r.top);
  // LayoutBars recognises a bar by the object attached to its window, so the handle alone is not
  // enough.
  if (!SubclassWindow(hwnd)) return FALSE;
  ::ShowWindow(hwnd, SW_SHOW);
  return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL, BOOL horizontal) {
  RECT parent{};
  if (CWnd* p = GetParent()) p->GetClientRect(&parent);
  return horizontal ? CSize(parent.right, size_.cy) : CSize(size_.cx, parent.bottom);
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

namespace lumaro::framework {

void LayoutBars(CWnd* frame, HWND client) {
  RECT rest{};
  frame->GetClientRect(&rest);
  // Sibling order decides who gets the corners, since an earlier bar takes its strip before later
  // ones are measured against the rest.
  for (HWND w = ::GetWindow(frame->m_hWnd, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
    auto* bar = DYNAMIC_DOWNCAST(CControlBar, CWnd::FromHandlePermanent(w));
    // Its own style, not its frame's: a hidden frame lays its bars out too.
    if (!bar || !(GetWindowLong(w, GWL_STYLE) & WS_VISIBLE)) continue;
    DWORD side = bar->GetBarStyle() & CBRS_ALIGN_ANY;
    // A bar with no side set is laid out as a top bar.
    bool horizontal = side == CBRS_ALIGN_TOP || side == CBRS_ALIGN_BOTTOM || side == 0;
    CSize size = bar->CalcFixedLayout(FALSE, horizontal);
    // Each bar cuts its strip from what is left. In an 800 by 600 client area, a top bar 30 deep
    // takes 0 to 30; a left bar 50 wide then gets 50 by 570, and the client window starts at 50,
    // 30.
    RECT place = rest;
    if (side == CBRS_ALIGN_BOTTOM) {
      place.top = rest.bottom - size.cy;
      rest.bottom = place.top;
    } else if (side == CBRS_ALIGN_LEFT) {
      place.right = rest.left + size.cx;
      rest.left = place.right;
    } else if (side == CBRS_ALIGN_RIGHT) {
      place.left = rest.right - size.cx;
      rest.right = place.left;
    } else {
      place.bottom = rest.top + size.cy;
      rest.top = place.bottom;
    }
    ::MoveWindow(w, place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
  }
  if (client) ::MoveWindow(client, rest.left, rest.top, rest.right - rest.left, rest.bottom - rest.top, TRUE);
}

}  // namespace lumaro::framework
