// The main frame's creation, bars, messages and operations.
#include "viewer/docscope/frames/main_frame.h"

#include <strings.h>

#include "devgate/devgate_utils.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/imagekit/imagekit.h"
#include "uikit/widgetlib/macro_string.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/frame_geometry.h"
#include "viewer/docscope/mail/email_bar.h"
#include "viewer/mailprobe/mailprobe.h"
#include "viewer/docscope/views/viewr_view.h"
#include "viewer/docscope/adjust/adjust_ids.h"
#include "viewer/docscope/viewer_ids.h"

namespace {

// Builds the main window around the start mode, then serves as the link between the imaging kit,
// the scan and the user while long operations run. Creation makes the bars first, then registers
// the kit's status callback and the shutdown trap, and teardown releases these again. During an
// operation the kit calls back with a percentage; that call empties the message queue, so a close
// request can be handled in the middle of it and leave a cancel flag, which the same callback
// turns into an abort. The flags for toolbars, progress bar and adjust dialog decide what the show
// methods and update handlers do.
constexpr const char* kViewerClass = "MyQXViewerClass";
constexpr const char* kShutdownObject = "ShutdownRequest";
constexpr UINT kStatusBarId = 59393;
constexpr UINT kProgressId = 1;
constexpr int kKitAbort = -29;
// The least time between two idle runs of the kit's status callback.
constexpr DWORD kKitIdleInterval = 100;
constexpr UINT kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY;
// The first global-string resource the menus' macros come from.
constexpr UINT kGlobalStringTable = 12832;

const UINT kEmailButtons[] = {docscope::kCmdSendMail, ID_SEPARATOR, docscope::kCmdEmailSend, ID_SEPARATOR,
                              docscope::kCmdEmailCancel};
// Separators count as entries but take no image from the toolbar bitmap. CreateToolbars passes the
// entry counts as plain numbers (5, 11 and 7 for the three tables), so a change to a table needs
// its number changed too.
const UINT kMainButtons[] = {docscope::kCmdScan,  docscope::kCmdEditCut, docscope::kCmdEditCopy,
                             docscope::kCmdEditPaste, ID_SEPARATOR,     ID_SEPARATOR,
                             docscope::adjust::kCmdRotate,  docscope::adjust::kCmdResize,  docscope::adjust::kCmdAdjustColor,
                             docscope::adjust::kCmdAdjustBrightness, docscope::adjust::kCmdAdjustSharpness};
const UINT kAnnotationButtons[] = {docscope::kCmdAnnotPointer, docscope::kCmdAnnotText,      docscope::kCmdAnnotSelect,
                                   docscope::kCmdAnnotHighlight, docscope::kCmdAnnotLine,    docscope::kCmdAnnotNote,
                                   docscope::kCmdAnnotRectangle};
// Pane 1 of both tables is the one that CreateStatusBar resizes and ShowProgress covers with the
// progress bar.
const UINT kEmailIndicators[] = {ID_SEPARATOR, docscope::kIdsStatusPane};
const UINT kIndicators[] = {ID_SEPARATOR, docscope::kIdsStatusPane, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// The window's title with its macros expanded, set back on the window.
CString ExpandedWindowText(HWND hwnd) {
  char title[256] = {};
  ::GetWindowText(hwnd, title, sizeof title);
  CMacroString text(title);
  text.ExpandMacroStrings(0, kNamePathFlags);
  // The text is set only if expansion changed it, which spares a needless title repaint.
  if (!(text.Str() == title)) ::SetWindowText(hwnd, text);
  return text.Str();
}

int StartMode() {
  CViewrApp* app = ViewrApp();
  return app ? app->m_nStartMode : docscope::kStartDefault;
}

}  // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_CLOSE()
  ON_WM_QUERYNEWPALETTE()
  ON_WM_PALETTECHANGED()
  ON_MESSAGE(docscope::kMsgClearAdjustDialog, OnClearAdjustDialog)
  ON_MESSAGE(docscope::kMsgShutdownTrap, OnShutdownTrap)
  ON_COMMAND(docscope::kCmdAnnotationToolbar, OnAnnotationToolbar)
  ON_UPDATE_COMMAND_UI(docscope::kCmdAnnotationToolbar, OnUpdateAnnotationToolbar)
  ON_UPDATE_COMMAND_UI(docscope::adjust::kCmdResize, OnUpdateUnlessAdjusting)
  ON_UPDATE_COMMAND_UI(docscope::adjust::kCmdRotate, OnUpdateUnlessAdjusting)
  ON_UPDATE_COMMAND_UI(docscope::adjust::kCmdAdjustColor, OnUpdateUnlessOneBit)
  ON_UPDATE_COMMAND_UI(docscope::adjust::kCmdAdjustBrightness, OnUpdateUnlessOneBit)
  ON_UPDATE_COMMAND_UI(docscope::adjust::kCmdAdjustSharpness, OnUpdateUnlessOneBit)
  ON_UPDATE_COMMAND_UI(docscope::kIdsStatusPane, OnUpdateStatusPane)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() {
  m_hViewBackground = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(docscope::kIdbViewBackground));
}

CMainFrame::~CMainFrame() {
  delete m_pProgress;
  if (m_hViewBackground) DeleteObject(m_hViewBackground);
}

// Gives null while there is no application or main window, and also when the main window is of
// another class, so callers must test the result.
CMainFrame* CMainFrame::Get() {
  CWinApp* app = AfxGetApp();
  CWnd* main = app ? app->m_pMainWnd : nullptr;
  return main && main->IsKindOf(RUNTIME_CLASS(CMainFrame)) ? static_cast<CMainFrame*>(main) : nullptr;
}

// Places the window by screen height alone. A height of 1080 gives 972 high, 972 * 90 / 110 + 240
// = 1035 wide, top 43 and left 129, each division rounding down.
BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
  const CRect place = docscope::MainFrameGeometry(GetSystemMetrics(SM_CYSCREEN));
  cs.x = place.left;
  cs.y = place.top;
  cs.cx = place.Width();
  cs.cy = place.Height();
  m_nInitialWidth = cs.cx;
  m_nInitialHeight = cs.cy;
  // The framework's class without the redraw-on-size styles, with the program's icon.
  WNDCLASS wc{};
  wc.style = 0;
  wc.lpfnWndProc = AfxWndProc;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hIcon = LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(docscope::kIdrMainFrame));
  // Without a class brush the system does not erase the frame's background itself.
  wc.hbrBackground = HBRUSH();
  wc.lpszClassName = kViewerClass;
  if (!AfxRegisterClass(&wc)) return FALSE;
  cs.lpszClass = kViewerClass;
  return TRUE;
}

BOOL CMainFrame::LoadFrame(UINT id_resource, DWORD style, CWnd* parent, CCreateContext* context) {
  if (!CMDIFrameWnd::LoadFrame(id_resource, style, parent, context)) return FALSE;
  own_menu_ = ::GetMenu(m_hWnd);
  if (own_menu_) ExpandMenuMacros(own_menu_, AfxGetResourceHandle(), 0, kGlobalStringTable, kNamePathFlags);
  // The expanded title is kept as the frame's own, so titles the framework later builds from it
  // start from the expanded text.
  m_strTitle = ExpandedWindowText(m_hWnd);
  return TRUE;
}

void CMainFrame::OnUpdateFrameTitle(BOOL add_to_title) {
  CMDIFrameWnd::OnUpdateFrameTitle(add_to_title);
  // The framework has just rewritten the window text, which may bring macros back in, so it is
  // expanded again.
  ExpandedWindowText(m_hWnd);
}

BOOL CMainFrame::OnCreateClient(CREATESTRUCT* cs, CCreateContext* context) {
  if (!CMDIFrameWnd::OnCreateClient(cs, context)) return FALSE;
  // Needs the client window the base call has just made; OnDestroy undoes the subclassing.
  return m_wndMDIClient.SubclassWindow(m_hWndMDIClient);
}

// Fax preview gets no bars, e-mail scan one small toolbar, and other modes the main toolbar plus
// the annotation bar. FALSE makes OnCreate fail, and with it the window.
BOOL CMainFrame::CreateToolbars(int start_mode) {
  // Both toolbar flags stay FALSE here, which turns the later show calls for these bars into
  // no-ops.
  if (start_mode == docscope::kStartFaxPreview) return TRUE;
  if (start_mode == docscope::kStartEmailScan) {
    if (!m_wndToolBar.Create(this, kBarStyle)) return FALSE;
    m_wndToolBar.SetSizes(CSize(64, 25), CSize(57, 19));
    if (!m_wndToolBar.LoadBitmap(docscope::kIdbEmailToolbar) || !m_wndToolBar.SetButtons(kEmailButtons, 5))
      return FALSE;
  } else {
    if (!m_wndToolBar.Create(this, kBarStyle)) return FALSE;
    m_wndToolBar.SetSizes(CSize(39, 41), CSize(32, 34));
    if (!m_wndToolBar.LoadBitmap(docscope::kIdrMainFrame) || !m_wndToolBar.SetButtons(kMainButtons, 11))
      return FALSE;
    if (!m_wndAnnotationBar.Create(this, WS_CHILD | CBRS_LEFT | CBRS_TOOLTIPS | CBRS_FLYBY, AFX_IDW_TOOLBAR + 1))
      return FALSE;
    m_wndAnnotationBar.SetSizes(CSize(39, 41), CSize(32, 34));
    if (!m_wndAnnotationBar.LoadBitmap(docscope::kIdbAnnotationToolbar) ||
        !m_wndAnnotationBar.SetButtons(kAnnotationButtons, 7))
      return FALSE;
    m_bHasAnnotationBar = TRUE;
  }
  // Docking must be enabled on the frame before a bar can be docked, since this makes the dock
  // areas.
  EnableDocking(CBRS_ALIGN_ANY);
  if (m_bHasAnnotationBar) {
    DockControlBar(&m_wndAnnotationBar, AFX_IDW_DOCKBAR_LEFT);
    // The annotation bar starts hidden, in step with m_bAnnotationBarShown being FALSE.
    ShowControlBar(&m_wndAnnotationBar, FALSE, FALSE);
  }
  m_bHasToolbars = TRUE;
  return TRUE;
}

BOOL CMainFrame::CreateStatusBar(int start_mode) {
  if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, kStatusBarId)) return FALSE;
  UINT id = 0, style = 0;
  int width = 0;
  if (start_mode == docscope::kStartEmailScan) {
    if (!m_wndStatusBar.SetIndicators(kEmailIndicators, 2)) return FALSE;
    // Id and style are read first and written back unchanged, so only the width changes: 800
    // becomes 700 for pane 0, and pane 1 is halved below.
    m_wndStatusBar.GetPaneInfo(0, id, style, width);
    m_wndStatusBar.SetPaneInfo(0, id, style, width * 7 / 8);
    m_wndStatusBar.GetPaneInfo(1, id, style, width);
    m_wndStatusBar.SetPaneInfo(1, id, style, width / 2);
    m_wndStatusBar.EnableTooltips(TRUE);
    CString tip;
    tip.LoadString(docscope::kIdsImageFileSizeTip);
    m_wndStatusBar.SetPaneTip(1, tip);
    // The e-mail bar's controls are filled by the e-mail road; it starts hidden.
    if (!m_wndEmailBar.Create(this, docscope::kIddEmailBar, CBRS_BOTTOM | CBRS_TOOLTIPS, docscope::kIddEmailBar))
      return FALSE;
    m_wndEmailBar.ShowWindow(SW_HIDE);
    docscope::InitEmailBar(m_wndEmailBar, GetEmailMethod());
    return TRUE;
  }
  if (!m_wndStatusBar.SetIndicators(kIndicators, 4)) return FALSE;
  m_wndStatusBar.GetPaneInfo(1, id, style, width);
  // Pane 1 is tripled, for instance from 40 to 120, and the progress bar later takes its
  // rectangle.
  m_wndStatusBar.SetPaneInfo(1, id, style, width * 3);
  return TRUE;
}

// The bars come before the callback because a kit call may at once place a progress bar in the
// status bar. A result of -1 abandons the window.
int CMainFrame::OnCreate(CREATESTRUCT* cs) {
  if (CMDIFrameWnd::OnCreate(cs) == -1) return -1;
  const int mode = StartMode();
  if (!CreateToolbars(mode) || !CreateStatusBar(mode)) return -1;
  if (mode != docscope::kStartEmailScan) KitSetStatusCallback(&CMainFrame::KitStatusThunk, this);
  RecalcLayout();
  // The viewer does not start while the suite shuts down.
  m_hShutdown = ObjRegisterObject(kShutdownObject, static_cast<DWORD>(GetRegDefaultDevID()));
  if (m_hShutdown) {
    WORD type = 0;
    LONG value = 0;
    // The value counts only if the read returned more than zero; a missing or unreadable value
    // does not stop the start.
    if (ObjGetValue(m_hShutdown, &type, &value, sizeof value) > 0 && value == 1) return -1;
    // Later changes of the value arrive as a message, handled by OnShutdownTrap.
    ObjSetTrapEventMsg(m_hShutdown, OBJ_EVENT_SET, m_hWnd, docscope::kMsgShutdownTrap, 0);
  }
  return 0;
}

// Events are cleared while the registration still exists, and the handle is zeroed so that a trap
// message still under way is ignored by OnShutdownTrap. The progress bar goes before the base
// class finishes the teardown.
void CMainFrame::OnDestroy() {
  if (m_hShutdown) {
    ObjClearAllEvents(m_hShutdown);
    ObjUnregisterObject(m_hShutdown);
    m_hShutdown = 0;
  }
  EndProgress();
  m_wndMDIClient.UnsubclassWindow();
  CMDIFrameWnd::OnDestroy();
}

void CMainFrame::OnClose() {
  CViewrApp* app = ViewrApp();
  // During a scan, closing is the scan's cancel.
  if (app && app->m_bScanInProgress) {
    // The next KitStatusCallback that gets as far as its cancel test returns the abort code
    // because of this flag. The active view gets a flag of its own, and the window stays open.
    m_bKitCancel = TRUE;
    if (CViewrDoc* doc = CViewrDoc::GetActiveViewrDoc(); doc && doc->GetViewrView())
      doc->GetViewrView()->m_bCancelPressed = TRUE;
    return;
  }
  CFrameWnd::OnClose();
}

BOOL CMainFrame::OnQueryNewPalette() {
  CMDIChildWnd* child = MDIGetActive();
  CView* view = child ? child->GetActiveView() : nullptr;
  if (!view) return FALSE;
  // The active view's answer is passed back as the result; its lParam is 0 here, while
  // OnPaletteChanged sends the same message with 1.
  return static_cast<BOOL>(view->SendMessage(docscope::kMsgPaletteRelay, static_cast<WPARAM>(view->m_hWnd.Value())));
}

void CMainFrame::OnPaletteChanged(CWnd* focus_window) {
  CWnd::OnPaletteChanged(focus_window);
  CMDIChildWnd* child = MDIGetActive();
  CView* view = child ? child->GetActiveView() : nullptr;
  // Goes to all descendants with the active view's handle, or 0 when there is none, so views in
  // the background hear of the change too.
  SendMessageToDescendants(docscope::kMsgPaletteRelay, view ? static_cast<WPARAM>(view->m_hWnd.Value()) : 0, 1);
  m_wndMDIClient.SendMessage(kBackgroundPaletteMessage, static_cast<WPARAM>(m_hWnd.Value()),
                             focus_window ? static_cast<LPARAM>(focus_window->m_hWnd.Value()) : 0);
}

LRESULT CMainFrame::OnClearAdjustDialog(WPARAM wparam, LPARAM) {
  // Going through SetAdjustDialog also clears the application's flag; another wParam leaves both
  // as they are.
  if (wparam == 0) SetAdjustDialog(nullptr);
  return 1;
}

LRESULT CMainFrame::OnShutdownTrap(WPARAM, LPARAM) {
  WORD type = 0;
  LONG value = 0;
  // The value is read afresh, since the message only says that it was set. Closing is posted, so
  // this handler returns first, and it then passes through OnClose with its scan check.
  if (m_hShutdown && ObjGetValue(m_hShutdown, &type, &value, sizeof value) > 0 && value == 1) PostMessage(WM_CLOSE);
  return 1;
}

void CMainFrame::OnAnnotationToolbar() {
  if (!m_bHasAnnotationBar) return;
  ShowAnnotationToolbar(!m_bAnnotationBarShown);
}

void CMainFrame::OnUpdateAnnotationToolbar(CCmdUI* ui) {
  ui->Enable(m_bHasAnnotationBar);
  ui->SetCheck(m_bAnnotationBarShown ? 1 : 0);
}

void CMainFrame::OnUpdateUnlessAdjusting(CCmdUI* ui) { ui->Enable(m_pAdjustDialog == nullptr); }

// A 1-bit page disables these commands whatever else is open. With no document or bitmap only the
// adjust dialog decides.
void CMainFrame::OnUpdateUnlessOneBit(CCmdUI* ui) {
  CViewrDoc* doc = CViewrDoc::GetActiveViewrDoc();
  const KitBitmap* bitmap = doc ? doc->GetPageBitmap() : nullptr;
  if (bitmap && bitmap->bits_per_pixel == 1) {
    ui->Enable(FALSE);
    return;
  }
  ui->Enable(m_pAdjustDialog == nullptr);
}

void CMainFrame::OnUpdateStatusPane(CCmdUI* ui) {
  ui->Enable(TRUE);
  ui->SetText("");
}

// Makes the bar on first use and reuses a standing one, set back to 0. Clearing m_bProgressByKit
// gives the bar to the caller, so it outlasts single kit calls until EndProgress. If the control
// cannot be made, the pointer stays null and work goes on without a bar.
void CMainFrame::ShowProgress() {
  if (!m_pProgress) {
    RECT pane{};
    m_wndStatusBar.GetItemRect(1, &pane);
    m_pProgress = new CProgressCtrl;
    if (!m_pProgress->Create(WS_CHILD | WS_VISIBLE, pane, &m_wndStatusBar, kProgressId)) {
      delete m_pProgress;
      m_pProgress = nullptr;
      return;
    }
    m_pProgress->SetRange(0, 100);
  }
  m_bProgressByKit = FALSE;
  m_pProgress->SetPos(0);
}

// May be called at any time and more than once: without a bar it does nothing. The window is
// destroyed before its object is deleted.
void CMainFrame::EndProgress() {
  if (!m_pProgress) return;
  if (m_pProgress->m_hWnd) m_pProgress->DestroyWindow();
  delete m_pProgress;
  m_pProgress = nullptr;
  m_bProgressByKit = FALSE;
}

void CMainFrame::ShowAnnotationToolbar(BOOL show) {
  if (!m_bHasAnnotationBar) return;
  // OnUpdateAnnotationToolbar takes its check mark from this flag, so the bar should be shown and
  // hidden through this method.
  m_bAnnotationBarShown = show;
  ShowControlBar(&m_wndAnnotationBar, show, FALSE);
}

void CMainFrame::ShowMainToolbar(BOOL show) {
  if (!m_bHasToolbars) return;
  ShowControlBar(&m_wndToolBar, show, FALSE);
}

void CMainFrame::ShowEmailBar(BOOL show) {
  // Only the e-mail scan mode creates this bar, so elsewhere there is no window to show.
  if (!m_wndEmailBar.m_hWnd) return;
  ShowControlBar(&m_wndEmailBar, show, FALSE);
}

void CMainFrame::SetMenuBar(HMENU menu) {
  ::SetMenu(m_hWnd, menu);
  // A menu changed after the window exists is not redrawn until this call. SetMenu does not
  // destroy the menu it replaces, which is why RestoreMenu can put the default one back.
  DrawMenuBar(m_hWnd);
}

void CMainFrame::RestoreMenu() { SetMenuBar(m_hMenuDefault); }

// Keeps the frame's pointer and the application's flag in step; null means that no dialog is open.
// The dialog is not deleted here.
void CMainFrame::SetAdjustDialog(CWnd* dialog) {
  m_pAdjustDialog = dialog;
  if (CViewrApp* app = ViewrApp()) app->m_bAdjustDialogOpen = dialog != nullptr;
}

void CMainFrame::SetBackground(COLORREF colour, int mode, const COXDIB* picture) {
  if (picture) {
    m_wndMDIClient.SetBackground(colour, mode, picture);
    return;
  }
  // Without a picture the requested mode is ignored and the built-in bitmap is tiled.
  COXDIB tile;
  tile.Read(MAKEINTRESOURCE(docscope::kIdbMdiBackground));
  m_wndMDIClient.SetBackground(colour, CBackgroundMDIClient::kTiled, &tile);
}

int CMainFrame::KitStatusThunk(int percent, void* frame) {
  return static_cast<CMainFrame*>(frame)->KitStatusCallback(percent);
}

// Runs inside the kit's operation, on its stack. The order matters: messages first, as they may
// set the cancel flag, then idle work and the bar, and the cancel test last, so that a close
// handled in this very call already takes effect.
int CMainFrame::KitStatusCallback(int percent) {
  // With pumping off, the kit simply goes on: no bar is moved and no cancel is noticed.
  if (!m_bPumpMessages) return 1;
  CWinApp* app = AfxGetApp();
  MSG msg;
  // The null window takes messages for every window of this thread, not just the frame.
  while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // The quit message has been removed from the queue, so it is posted again for the outer
      // message loop, and the operation is aborted.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return kKitAbort;
    }
    if (!app || !app->PreTranslateMessage(&msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  // The idle work updates every toolbar button and status pane, a tenth of a
  // millisecond and more, and the kit calls once a percent: a page's 4-bit
  // copy for printing made a hundred runs of it. It runs on an operation's
  // first call (the percent starts again) and then at most every
  // kKitIdleInterval of the root clock, which keeps the bars current for a
  // person while the queue is still emptied on every call.
  const DWORD now = GetTickCount();
  // After a last call at 100, a call at 0 runs the idle work at once; 5 then 6 within 100 ms does
  // not. The starting INT_MAX makes the very first call count as a new operation. The unsigned
  // difference survives a clock wrap: from 50 ms before it to 20 ms after it gives 70.
  if (app && (percent <= m_nKitIdlePercent || now - m_dwKitIdleTick >= kKitIdleInterval)) {
    for (LONG count = 0; app->OnIdle(count); ++count) {
    }
    m_dwKitIdleTick = now;
  }
  m_nKitIdlePercent = percent;
  if (!m_pProgress) {
    ShowProgress();
    // Must follow ShowProgress, which clears this flag.
    m_bProgressByKit = TRUE;
  }
  // At 99 and above the bar drops back to empty, so one that stays up for several kit calls starts
  // each from the left.
  if (m_pProgress) m_pProgress->SetPos(percent < 99 ? percent : 0);
  // A bar that only the kit's call brought up (the page's load, its paint
  // palette, a thumbnail) ends with that call; left standing it would cover
  // the status pane until some image operation ended it.
  if (m_bProgressByKit && percent >= 100) EndProgress();
  if (m_bKitCancel) {
    EndProgress();
    // The flag is used up here, or the next operation would be aborted at its first call. The
    // frame is enabled again so that the user can go on working.
    m_bKitCancel = FALSE;
    EnableWindow(TRUE);
    return kKitAbort;
  }
  return 1;
}

// Lets Enter through to a focused control that wants it, before the frame can treat it as an
// accelerator. FALSE means not consumed, so the key is dispatched normally.
BOOL CMainFrame::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    HWND focus = GetFocus();
    if (focus) {
      char name[16] = {};
      GetClassName(focus, name, sizeof name);
      // Comparing five characters includes the terminating zero, so only the exact class name
      // matches, in any case: "Edit" does, "edit2" does not. A single edit control without
      // ES_WANTRETURN leaves Enter to the frame.
      if (strncasecmp(name, "edit", 5) == 0 && (::GetWindowLong(focus, GWL_STYLE) & ES_WANTRETURN)) return FALSE;
      if (strncasecmp(name, "edit", 5) != 0 && (::SendMessage(focus, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS))
        return FALSE;
    }
  }
  return CMDIFrameWnd::PreTranslateMessage(msg);
}

void CMainFrame::PostNcDestroy() {
  ::KitStatusCallback callback = nullptr;
  void* user = nullptr;
  KitGetStatusCallback(&callback, &user);
  // Withdraws the callback only if it still points at this frame, so one registered by someone
  // else stays. It must happen before the base call, which deletes the frame object; the kit would
  // otherwise keep a dangling pointer.
  if (user == this) KitSetStatusCallback(nullptr, nullptr);
  CMDIFrameWnd::PostNcDestroy();
}
