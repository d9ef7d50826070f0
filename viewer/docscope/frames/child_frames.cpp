// CChildFrame: the scan and e-mail scan windows' plain frame, its scan
// toolbar, and the commands it holds back while a scan runs.
#include "viewer/docscope/frames/child_frames.h"

#include "devgate/devgate_utils.h"
#include "foundation/modelbase/modelbase.h"
#include "uikit/widgetlib/macro_string.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/viewer_ids.h"

// Runs the plain MDI child window of the scan modes and keeps other commands from interrupting a
// scan. Creation decides once whether the window gets a scan toolbar; showing and destroying it
// later go by the bar's window handle. Both command routes, OnCommand and OnCmdMsg, ask the same
// test, which reads the application's scan flag at that moment.
IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

constexpr UINT kGlobalStringTable = 12832;
const UINT kScanButtons[] = {docscope::kCmdScanStop, ID_SEPARATOR, docscope::kCmdScanCancel};
constexpr SIZE kScanButtonSize{64, 25};
constexpr SIZE kScanImageSize{57, 19};

// With no application object or no scan running this is false, so commands take their normal way.
bool SwallowedDuringScan(UINT id) {
  CViewrApp* app = ViewrApp();
  return app && app->m_bScanInProgress && id != docscope::kCmdScanStop && id != docscope::kCmdScanCancel;
}

}  // namespace

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CMDIChildWnd::PreCreateWindow(cs)) return FALSE;
  // Set after the base call, so it replaces whatever styles the framework chose, the caption and
  // sizing border among them.
  cs.style = WS_CHILD | WS_MAXIMIZE;
  return TRUE;
}

int CChildFrame::OnCreate(CREATESTRUCT* cs) {
  if (CFrameWnd::OnCreate(cs) == -1) return -1;
  CViewrApp* app = ViewrApp();
  const bool scanning = app && (app->m_bScanWindow || app->m_nStartMode == docscope::kStartEmailScan ||
                                app->m_bHandedOverScan);
  if (!scanning) return 0;
  // A bar that cannot be made or loaded is no failure of the window.
  if (m_wndScanBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY, AFX_IDW_TOOLBAR)) {
    m_wndScanBar.SetSizes(kScanButtonSize, kScanImageSize);
    m_wndScanBar.LoadBitmap(docscope::kIdbScanToolbar);
    m_wndScanBar.SetButtons(kScanButtons, static_cast<int>(sizeof kScanButtons / sizeof kScanButtons[0]));
    ShowScanBar(TRUE);
  }
  return 0;
}

BOOL CChildFrame::LoadFrame(UINT id_resource, DWORD style, CWnd* parent, CCreateContext* context) {
  if (!CMDIChildWnd::LoadFrame(id_resource, style, parent, context)) return FALSE;
  if (HMENU menu = m_hMenuShared) ExpandMenuMacros(menu, AfxGetResourceHandle(), 0, kGlobalStringTable, kNamePathFlags);
  CMacroString title(m_strTitle);
  title.ExpandMacroStrings(0, kNamePathFlags);
  m_strTitle = title.Str();
  return TRUE;
}

BOOL CChildFrame::OnCommand(WPARAM wparam, LPARAM lparam) {
  // TRUE reports the command as handled, which ends its routing here.
  if (SwallowedDuringScan(LOWORD(wparam))) return TRUE;
  return CMDIChildWnd::OnCommand(wparam, lparam);
}

BOOL CChildFrame::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  // Only the command itself is held back; update requests carry another code and still reach their
  // handlers during a scan.
  if (code == static_cast<int>(CN_COMMAND) && SwallowedDuringScan(id)) return TRUE;
  return CMDIChildWnd::OnCmdMsg(id, code, extra, info);
}

void CChildFrame::ShowScanBar(BOOL show) {
  // The flag records the wish even when no bar exists.
  m_bScanBarShown = show;
  if (m_wndScanBar.m_hWnd) ShowControlBar(&m_wndScanBar, show, FALSE);
}

void CChildFrame::DestroyScanBar() {
  if (m_wndScanBar.m_hWnd) m_wndScanBar.DestroyWindow();
  m_bScanBarShown = FALSE;
  // Lays the window out again so that the view takes over the bar's space.
  RecalcLayout();
}
