// The edit pane's picture buttons: command to the main window, focus back
// to the image, the image view's palette.
#include "viewer/docscope/adjust/pane_button.h"

#include "platform/framework/mouse_entries.h"
#include "viewer/docscope/frames/child_frames.h"
#include "viewer/docscope/views/viewr_view.h"

// The button handles its own notices by reflection. In a quick pair of clicks the second arrives
// as BN_DOUBLECLICKED, so both go to OnClicked and neither press is lost.
BEGIN_MESSAGE_MAP(CPaneButton, CBitmapPaletteButton)
  ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
  ON_CONTROL_REFLECT(BN_DOUBLECLICKED, OnClicked)
  ON_WM_LBUTTONUP()
  ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

CPaneButton::CPaneButton(CWnd* target, UINT command_id, UINT normal_id, UINT pressed_id, UINT disabled_id,
                         UINT shared)
    : CBitmapPaletteButton(AfxGetResourceHandle(), normal_id, shared, pressed_id, shared, disabled_id, shared,
                           kPaneButtonStyle),
      m_pTarget(target),
      m_nCommandID(command_id) {}

// BS_OWNERDRAW is what makes Windows ask for DrawItem; without it the pictures would not be drawn.
BOOL CPaneButton::Create(const RECT& rect, CWnd* parent, UINT control_id) {
  return CWnd::Create("Button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rect, parent, control_id);
}

// Posted, so the button finishes its click before the command runs. A zero lParam makes it look
// like a menu command.
void CPaneButton::OnClicked() {
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd) app->m_pMainWnd->PostMessage(WM_COMMAND, m_nCommandID, 0);
}

// Climbs the parent chain to the nearest CSplitterFrame; parents without a permanent CWnd are
// passed over, and with no such frame nothing happens.
void CPaneButton::ActivateImagePane() {
  for (HWND w = ::GetParent(m_hWnd); w; w = ::GetParent(w))
    if (auto* frame = DYNAMIC_DOWNCAST(CSplitterFrame, CWnd::FromHandlePermanent(w))) {
      frame->ActivateImagePane();
      return;
    }
}

// Default() comes first so the button ends its press and sends BN_CLICKED before the focus moves
// away; moving it earlier could cancel the click.
void CPaneButton::OnLButtonUp(UINT, CPoint) {
  Default();
  ActivateImagePane();
}

void CPaneButton::OnRButtonUp(UINT, CPoint) {
  Default();
  ActivateImagePane();
}

// The palette is taken anew at each drawing, so a change in the view is picked up. A target that
// is not a CViewrView leaves the button's palette as it was.
void CPaneButton::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (auto* view = dynamic_cast<CViewrView*>(m_pTarget)) SetImagePalette(view->m_pPaintPalette);
  CBitmapPaletteButton::DrawItem(draw);
}
