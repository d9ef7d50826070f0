// CSplitterFrame: the edit pane beside the image view, the edit commands
// it hands to the pane, and the image pane made active with the frame.
#include <algorithm>

#include "devgate/devgate_utils.h"
#include "foundation/modelbase/modelbase.h"
#include "viewer/docscope/frames/child_frames.h"
#include "viewer/docscope/frames/splitter_layout.h"
#include "viewer/docscope/viewer_ids.h"
#include "viewer/docscope/adjust/viewr_edit_vw.h"
#include "viewer/docscope/views/viewr_view.h"

// Splits an MDI child window into one row of two panes, the edit pane in column 0 and the image
// view in column 1. OnCreateClient builds both from the widths ApplyLayoutWidth works out, and the
// pane lookups depend on that splitter being there. Edit commands arrive at OnEditCommand, which
// activates pane 0 and calls the matching method of its view, while idle messages refresh that
// view's buttons. MDI activation goes to the other side and gives the image pane the focus.
IMPLEMENT_DYNCREATE(CSplitterFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CSplitterFrame, CMDIChildWnd)
  ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivateFrame)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
  ON_COMMAND_RANGE(36171, 36171, OnEditCommand)
  ON_COMMAND_RANGE(36335, 36335, OnEditCommand)
  ON_COMMAND_RANGE(36337, 36337, OnEditCommand)
  ON_COMMAND_RANGE(36340, 36341, OnEditCommand)
END_MESSAGE_MAP()

namespace {

constexpr UINT kGlobalStringTable = 12832;

}  // namespace

CSplitterFrame::CSplitterFrame() {
  m_hBitmap = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(docscope::kIdbViewBackground));
}

CSplitterFrame::~CSplitterFrame() {
  // The bitmap loaded in the constructor belongs to this frame; the handle is null when loading
  // failed.
  if (m_hBitmap) DeleteObject(m_hBitmap);
}

BOOL CSplitterFrame::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CMDIChildWnd::PreCreateWindow(cs)) return FALSE;
  // Cleared after the base class has run, so that style bits it puts in are removed as well.
  cs.style &= ~static_cast<LONG>(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX |
                                 FWS_ADDTOTITLE);
  return TRUE;
}

void CSplitterFrame::ApplyLayoutWidth(int& image_width, int& resize_to) {
  RECT main_client{}, frame_client{};
  // Both rectangles start at zero, so without a main window the layout sees a width of 0 and falls
  // back to the narrowest image column, 10.
  if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd) app->m_pMainWnd->GetClientRect(&main_client);
  GetClientRect(&frame_client);
  // With a main width of 1000, a frame of 800 keeps its size (800 + 125 fits) and gives {800, 0};
  // a frame of 900 does not fit and gives {875, 1000}.
  const docscope::SplitterLayout layout = docscope::LayOutSplitter(main_client.right, frame_client.right);
  image_width = layout.image_width;
  resize_to = layout.frame_width;
}

BOOL CSplitterFrame::OnCreateClient(CREATESTRUCT*, CCreateContext* context) {
  if (!m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return FALSE;
  int image_width = 0, resize_to = 0;
  ApplyLayoutWidth(image_width, resize_to);
  // The document template's view class wins; CViewrView is used when the context is null or names
  // none.
  const CRuntimeClass* image_class = context && context->m_pNewViewClass ? context->m_pNewViewClass
                                                                         : RUNTIME_CLASS(CViewrView);
  if (!m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CViewrEditVw), CSize(docscope::kEditPaneWidth, 0), context))
    return FALSE;
  if (!m_wndSplitter.CreateView(0, 1, image_class, CSize(image_width, 0), context)) return FALSE;
  m_wndSplitter.SetColumnInfo(1, image_width, docscope::kMinPaneWidth);
  // Zero means the frame already fits. Otherwise only the width changes: the height is read back
  // from the window, and the position is ignored through SWP_NOMOVE.
  if (resize_to) {
    RECT window{};
    GetWindowRect(&window);
    ::SetWindowPos(m_hWnd, HWND(), 0, 0, resize_to, window.bottom - window.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // FALSE makes the view active without notifying it, as the frame is still being created.
  if (auto* image = DYNAMIC_DOWNCAST(CView, GetImagePane())) SetActiveView(image, FALSE);
  return TRUE;
}

void CSplitterFrame::ActivateFrame(int cmd_show) {
  // -1 is the framework's "no preference" value; it opens the frame maximized, and an explicit
  // show command is passed on unchanged.
  CMDIChildWnd::ActivateFrame(cmd_show == -1 ? SW_SHOWMAXIMIZED : cmd_show);
}

void CSplitterFrame::OnUpdateFrameMenu(HMENU menu_alt) {
  CMDIChildWnd::OnUpdateFrameMenu(menu_alt);
  CWinApp* app = AfxGetApp();
  // The macros are expanded in the main window's own menu, after the base class has had its turn
  // at changing it; `menu_alt` is not touched here.
  HMENU menu = app && app->m_pMainWnd ? ::GetMenu(app->m_pMainWnd->m_hWnd) : HMENU();
  if (menu) ExpandMenuMacros(menu, AfxGetResourceHandle(), 0, kGlobalStringTable, kNamePathFlags);
}

CWnd* CSplitterFrame::ActivatePane(int index) {
  CWnd* pane = m_wndSplitter.GetPane(0, index);
  if (pane) m_wndSplitter.SetActivePane(0, index);
  return pane;
}

CWnd* CSplitterFrame::GetImagePane() { return m_wndSplitter.GetPane(0, 1); }

CWnd* CSplitterFrame::ActivateImagePane() { return ActivatePane(1); }

void CSplitterFrame::SetPaneWidth(int column, int width) {
  // A width of 4 becomes 10. SetColumnInfo only stores the size, so RecalcLayout has to follow
  // before the panes move.
  m_wndSplitter.SetColumnInfo(column, std::max(width, docscope::kMinPaneWidth), 0);
  m_wndSplitter.RecalcLayout();
}

CViewrEditVw* CSplitterFrame::GetEditPane() const {
  // The checked cast gives null when the pane is not an edit view, so callers must test the
  // result.
  return DYNAMIC_DOWNCAST(CViewrEditVw, m_wndSplitter.GetPane(0, 0));
}

LRESULT CSplitterFrame::OnMDIActivateFrame(WPARAM deactivated, LPARAM activated) {
  const LRESULT result = CMDIChildWnd::OnMDIActivate(deactivated, activated);
  // The message reaches both the frame losing activation and the one gaining it; comparing the
  // handle keeps the losing frame from taking the focus.
  if (HWND::FromValue(static_cast<std::uint32_t>(activated)) == m_hWnd) {
    if (auto* image = DYNAMIC_DOWNCAST(CView, GetImagePane())) {
      SetActiveView(image, TRUE);
      ::SetFocus(image->m_hWnd);
    }
  }
  return result;
}

LRESULT CSplitterFrame::OnIdleUpdate(WPARAM wparam, LPARAM lparam) {
  if (CViewrEditVw* pane = GetEditPane()) pane->UpdateButtons();
  return OnIdleUpdateCmdUI(wparam, lparam);
}

void CSplitterFrame::OnEditCommand(UINT id) {
  ActivatePane(0);
  CViewrEditVw* pane = GetEditPane();
  if (!pane) return;
  // These ids mirror the ranges in the message map; a new command needs an entry in both places.
  switch (id) {
    case 36171: pane->OnResize(); break;
    case 36335: pane->OnAdjustColor(); break;
    case 36337: pane->OnRotate(); break;
    case 36340: pane->OnAdjustBrightness(); break;
    case 36341: pane->OnAdjustSharpness(); break;
    default: break;
  }
}
