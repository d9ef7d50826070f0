/*
 * Creates a frame window with its menu, view and bars, and routes commands, prompts and titles
 * through it. LoadFrame gathers the resources of one id and calls Create; while the window is
 * being made, OnCreate builds the view from the creation context and lays out the bars.
 * InitialUpdateFrame comes after that: it settles the active view, initialises the views and shows
 * the frame. The active view is the state that the rest shares, since command routing, the
 * document's title and the question before closing all start from it.
 */
#include "platform/framework/frame_wnd.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "platform/dialog/bars.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/control_bar.h"
#include "platform/framework/status_bar.h"
#include "platform/framework/document.h"
#include "platform/framework/module_state.h"
#include "platform/framework/view.h"
#include "platform/kernel/error.h"
#include "platform/shell/drop_files.h"
#include "platform/kernel/resources.h"
#include "platform/user/accelerators.h"
#include "platform/user/input.h"
#include "platform/user/mdi.h"
#include "platform/user/menus.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_CLOSE()
  ON_WM_INITMENUPOPUP()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
  ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
  ON_MESSAGE(WM_DROPFILES, OnDropFiles)
  ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_EXT, ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

namespace {

// The first line of a frame's resource string is its title.
CString TitleFromResource(UINT id) {
  CString all;
  all.LoadString(id);
  int nl = all.Find('\n');
  return nl < 0 ? all : all.Left(nl);
}

}  // namespace

LPCSTR AfxRegisterWndClass(UINT class_style, HCURSOR cursor, HBRUSH background, HICON icon) {
  static std::once_flag once;
  std::call_once(once, [&] {
    WNDCLASS wc{};
    wc.style = class_style;
    wc.lpfnWndProc = AfxWndProc;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = kAfxFrameOrViewClass;
    RegisterClass(&wc);
  });
  return kAfxFrameOrViewClass;
}

BOOL AfxRegisterClass(WNDCLASS* wc) {
  if (!wc) return FALSE;
  // A class that is already registered counts as success, so callers may register the same one
  // again.
  return RegisterClass(wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // LoadFrame passes no class name, so this default is what its windows get unless an override
  // fills in another.
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
  return TRUE;
}

BOOL CFrameWnd::Create(LPCSTR class_name, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent,
                       LPCSTR menu_name, DWORD ex_style, CCreateContext* context) {
  m_strTitle = title ? title : "";
  HMENU menu = pending_menu_;
  // The menu handed over by LoadFrame serves one creation only; clearing it keeps a later Create
  // from picking it up again.
  pending_menu_ = HMENU();
  if (menu_name) {
    menu = LoadMenu(AfxFindResourceHandle(menu_name, RT_MENU), menu_name);
    // A menu asked for by name must exist, whereas a frame from LoadFrame whose menu is missing is
    // still created, without one.
    if (!menu) return FALSE;
  }
  CREATESTRUCT cs{context, AfxGetInstanceHandle(), menu, parent ? parent->m_hWnd : HWND(),
                  rect.bottom - rect.top, rect.right - rect.left, rect.top, rect.left, static_cast<LONG>(style),
                  title, class_name, ex_style};
  // LoadFrame passes CW_USEDEFAULT for all four edges, which the subtraction above turns into a
  // width and height of 0; this sets position and size back to the default.
  if (rect.left == CW_USEDEFAULT) cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
  if (!PreCreateWindow(cs)) return FALSE;
  RECT r{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
  // PreCreateWindow may have changed the record, so the rectangle is rebuilt from it: x 10 and cx
  // 300 give a right edge of 310.
  if (cs.x != CW_USEDEFAULT) r = RECT{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
  // The frame's own styles stay with the object; the window gets the rest.
  DWORD window_style = static_cast<DWORD>(cs.style) & ~FWS_ADDTOTITLE;
  HWND hwnd = CreateWindowAndAttach(cs.dwExStyle, cs.lpszClass, cs.lpszName, window_style, r,
                                    parent, cs.hMenu.Value(), context);
  if (!hwnd) return FALSE;
  // Set only after creation succeeded. If OnCreate answers -1, the window is destroyed while this
  // is still false, so PostNcDestroy does not delete the frame and the caller still owns it.
  created_ = true;
  if (cs.hMenu) SetMenu(hwnd, cs.hMenu);
  // The first menu is remembered, so that OnUpdateFrameMenu can return to it when it is given no
  // other.
  if (!m_hMenuDefault) m_hMenuDefault = cs.hMenu;
  return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT id_resource, DWORD style, CWnd* parent, CCreateContext* context) {
  m_nIDHelp = id_resource;
  // Create strips FWS_ADDTOTITLE from the window's style, so the choice is kept here for
  // UpdateFrameTitleForDocument.
  add_to_title_ = (style & FWS_ADDTOTITLE) != 0;
  CString title = TitleFromResource(id_resource);
  HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(id_resource), RT_MENU);
  // Create takes a menu by name only; the loaded handle reaches it through this member.
  pending_menu_ = LoadMenu(module, MAKEINTRESOURCE(id_resource));
  if (!Create(nullptr, title, style, RECT{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT}, parent, nullptr,
              0, context))
    return FALSE;
  m_hAccelTable = LoadAccelerators(AfxFindResourceHandle(MAKEINTRESOURCE(id_resource), RT_ACCELERATOR),
                                   MAKEINTRESOURCE(id_resource));
  // A frame with no document gets its title now; one with a document when it is shown.
  if (!context) OnUpdateFrameTitle(TRUE);
  return TRUE;
}

int CFrameWnd::OnCreate(CREATESTRUCT* cs) {
  // For a top-level frame the creation parameter is the context itself, as Create passed it.
  auto* context = cs ? static_cast<CCreateContext*>(cs->lpCreateParams) : nullptr;
  if (GetStyle() & WS_CHILD) {
    // A document window's creation parameter is the MDI record, which carries the context.
    auto* mcs = cs ? static_cast<MDICREATESTRUCT*>(cs->lpCreateParams) : nullptr;
    context = mcs ? reinterpret_cast<CCreateContext*>(mcs->lParam) : nullptr;
  }
  // Answering -1 to WM_CREATE makes the window's creation fail, and with it Create and LoadFrame.
  if (!OnCreateClient(cs, context)) return -1;
  RecalcLayout();
  return 0;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCT*, CCreateContext* context) {
  // Without a view class there is nothing to make, and the frame is created with an empty client
  // area.
  if (context && context->m_pNewViewClass) return CreateView(context) != nullptr;
  return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
  auto* view = dynamic_cast<CView*>(context->m_pNewViewClass->CreateObject());
  // The class in the context may make something that is not a view, or nothing; both count as
  // failure.
  if (!view) return nullptr;
  RECT client{};
  GetClientRect(&client);
  if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, client, this, id, context)) {
    delete view;
    return nullptr;
  }
  return view;
}

CFrameWnd* CFrameWnd::GetParentFrame() const {
  // The search starts above this window, so a frame does not find itself. A document window climbs
  // through the MDI client to its main frame, while a main frame with no parent gets null; other
  // methods use that to tell the two apart.
  for (HWND w = ::GetParent(m_hWnd); w; w = ::GetParent(w))
    if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(w))) return frame;
  return nullptr;
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify) {
  CView* old = m_pViewActive;
  if (view == old) return;
  // Stored before the notifications, so a handler that asks for the active view already gets the
  // new one.
  m_pViewActive = view;
  if (!notify) return;
  if (old) old->OnActivateView(FALSE, view, old);
  if (view) view->OnActivateView(TRUE, view, old);
}

CDocument* CFrameWnd::GetActiveDocument() {
  CView* view = GetActiveView();
  return view ? view->GetDocument() : nullptr;
}

HWND CFrameWnd::LayoutClient() {
  // The client pane is found by its id, so the window meant to fill the space between the bars
  // must carry AFX_IDW_PANE_FIRST.
  HWND pane = ::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST));
  return pane;
}

void CFrameWnd::RecalcLayout(BOOL) { lumaro::framework::LayoutBars(this, LayoutClient()); }

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dock_bar_id) {
  if (!bar) return;
  DWORD side = bar->GetBarStyle() & CBRS_ALIGN_ANY;
  switch (dock_bar_id) {
    case AFX_IDW_DOCKBAR_TOP: side = CBRS_ALIGN_TOP; break;
    case AFX_IDW_DOCKBAR_BOTTOM: side = CBRS_ALIGN_BOTTOM; break;
    case AFX_IDW_DOCKBAR_LEFT: side = CBRS_ALIGN_LEFT; break;
    case AFX_IDW_DOCKBAR_RIGHT: side = CBRS_ALIGN_RIGHT; break;
    default: break;
  }
  // The first side of those allowed when its own is not.
  if (side && (bar->GetBarStyle() & CBRS_ALIGN_ANY) && !(side & bar->GetBarStyle() & CBRS_ALIGN_ANY) && !dock_bar_id)
    side = bar->GetBarStyle() & CBRS_ALIGN_ANY;
  // Only the alignment bits are replaced and the other style bits stay; a bar with no side at all
  // goes to the top.
  bar->SetBarStyle((bar->GetBarStyle() & ~CBRS_ALIGN_ANY) | (side ? side : CBRS_ALIGN_TOP));
  RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL) {
  if (!bar) return;
  bar->ShowWindow(show ? SW_SHOW : SW_HIDE);
  // A bar shown or hidden changes the space left for the client, so the layout is done again.
  RecalcLayout();
}

CWnd* CFrameWnd::GetMessageBar() {
  HWND bar = ::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_STATUS_BAR));
  return bar ? CWnd::FromHandle(bar) : nullptr;
}

void CFrameWnd::SetMessageText(LPCSTR text) {
  // A document window's prompts show in its main frame's status bar.
  if (CFrameWnd* main = GetParentFrame()) return main->SetMessageText(text);
  CWnd* bar = GetMessageBar();
  if (!bar) return;
  if (auto* status = DYNAMIC_DOWNCAST(CStatusBar, bar)) {
    // Pane 0 holds the prompt. A bar that is not a CStatusBar gets the same text by message, with
    // null turned into an empty string.
    status->SetPaneText(0, text);
  } else {
    bar->SendMessage(SB_SETTEXT, SBT_NOBORDERS, reinterpret_cast<LPARAM>(text ? text : ""));
  }
}

void CFrameWnd::SetMessageText(UINT id) {
  CString prompt;
  prompt.LoadString(id);
  // A command's string holds the prompt, then a newline, then the tip: "Opens a file\nOpen" shows
  // "Opens a file" here, and OnNotify takes "Open" from it.
  int nl = prompt.Find('\n');
  if (nl >= 0) prompt = prompt.Left(nl);
  SetMessageText(prompt);
}

BOOL CFrameWnd::OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lparam);
  if (!header || header->code != TTN_NEEDTEXT) return CWnd::OnNotify(wparam, lparam, result);
  auto* info = reinterpret_cast<NMTTDISPINFO*>(lparam);
  CString text;
  text.LoadString(static_cast<UINT>(header->idFrom));
  int nl = text.Find('\n');
  // A string without a newline has no tip part, so the tip is empty rather than a repeat of the
  // prompt.
  std::string tip = nl < 0 ? std::string() : text.Mid(nl + 1).Str();
  // Cut to leave room for the terminator in the fixed szText buffer.
  tip.resize(std::min(tip.size(), sizeof info->szText - 1));
  tip.copy(info->szText, tip.size());
  info->szText[tip.size()] = '\0';
  if (result) *result = 0;
  return TRUE;
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM id, LPARAM text) {
  // A text in the message wins over the id, which is looked up as a string resource only when the
  // text is null.
  if (text) {
    SetMessageText(reinterpret_cast<LPCSTR>(text));
  } else {
    SetMessageText(static_cast<UINT>(id));
  }
  return 0;
}

LRESULT CFrameWnd::OnDropFiles(WPARAM wparam, LPARAM) {
  HDROP drop = HDROP::FromValue(static_cast<std::uint32_t>(wparam));
  SetActiveWindow(m_hWnd);
  CWinApp* app = AfxGetApp();
  // The index 0xFFFFFFFF asks DragQueryFile for the number of files instead of a name.
  UINT count = DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0);
  for (UINT i = 0; i < count && app; ++i) {
    char name[260] = {};
    DragQueryFile(drop, i, name, sizeof name);
    app->OpenDocumentFile(name);
  }
  // Called even when there is no application object, because it frees the memory that holds the
  // dropped names.
  DragFinish(drop);
  return 0;
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* cmd_ui) {
  int key = 0;
  switch (cmd_ui->m_nID) {
    case ID_INDICATOR_CAPS: key = VK_CAPITAL; break;
    case ID_INDICATOR_NUM: key = VK_NUMLOCK; break;
    case ID_INDICATOR_SCRL: key = VK_SCROLL; break;
    // The map sends a whole range of ids here; those that are not one of these three keys are
    // passed on, so another handler can still answer them.
    default: cmd_ui->ContinueRouting(); return;
  }
  // The low bit of GetKeyState is the toggle: with Num Lock on it is 1 and the indicator is
  // enabled.
  cmd_ui->Enable((GetKeyState(key) & 1) != 0);
}

void CFrameWnd::OnSize(UINT, int, int) { RecalcLayout(); }

void CFrameWnd::ActivateFrame(int cmd_show) {
  // SW_SHOW leaves a visible window's size alone, so a maximised one stays maximised;
  // SW_SHOWNORMAL would restore it.
  if (cmd_show == -1) cmd_show = IsWindowVisible(m_hWnd) ? SW_SHOW : SW_SHOWNORMAL;
  ShowWindow(cmd_show);
  SetActiveWindow(m_hWnd);
}

void CFrameWnd::InitialUpdateFrame(CDocument* doc, BOOL visible) {
  if (!GetActiveView()) {
    // The view is set without notice because it has not had its WM_INITIALUPDATE yet; its
    // activation follows below.
    if (auto* pane = DYNAMIC_DOWNCAST(CView, CWnd::FromHandlePermanent(LayoutClient()))) SetActiveView(pane, FALSE);
  }
  SendMessageToDescendants(WM_INITIALUPDATE, 0, 0);
  if (visible) {
    CWinApp* app = AfxGetApp();
    // The application's start-up show command applies to its main window only; other frames leave
    // the choice to ActivateFrame.
    int show = (app && app->m_pMainWnd == this) ? app->m_nCmdShow : -1;
    ActivateFrame(show);
    // Called directly because SetActiveView returns at once for the view that is already active
    // and would tell it nothing.
    if (CView* view = GetActiveView()) view->OnActivateView(TRUE, view, view);
  }
  if (doc) doc->UpdateFrameCounts();
  OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCSTR doc_name) {
  CString title = m_strTitle;
  // With the frame title "App" and the document "Notes" this gives "App - Notes"; a frame without
  // a title of its own shows just "Notes".
  if (add_to_title_ && doc_name && *doc_name) title = title.IsEmpty() ? CString(doc_name) : title + " - " + doc_name;
  CString now;
  GetWindowText(now);
  // Idle updates come here again and again, so the text is set only when it differs, which spares
  // needless repainting of the caption.
  if (now != title) SetWindowText(title);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL add_to_title) {
  CDocument* doc = GetActiveDocument();
  UpdateFrameTitleForDocument(add_to_title && doc ? static_cast<LPCSTR>(doc->GetTitle()) : nullptr);
}

void CFrameWnd::OnUpdateFrameMenu(HMENU menu_alt) {
  HMENU menu = menu_alt ? menu_alt : m_hMenuDefault;
  // Setting the menu redraws the menu bar, so a menu that is already in place is left alone.
  if (menu && GetMenu(m_hWnd) != menu) SetMenu(m_hWnd, menu);
}

HACCEL CFrameWnd::GetDefaultAccelerator() { return m_hAccelTable; }

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
  // Only keyboard messages can be accelerators; the rest skip the table lookup.
  if (msg->message < WM_KEYDOWN || msg->message > WM_SYSCHAR) return FALSE;
  HACCEL accel = GetDefaultAccelerator();
  return accel && TranslateAccelerator(m_hWnd, accel, msg);
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  // The active view gets the command before the frame, so where both handle an id, the view's
  // handler is the one that runs.
  if (CView* view = GetActiveView(); view && view->OnCmdMsg(id, code, extra, info)) return TRUE;
  if (CWnd::OnCmdMsg(id, code, extra, info)) return TRUE;
  // A document window's commands reach the application through its main frame.
  if (GetParentFrame()) return FALSE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(id, code, extra, info);
}

void CFrameWnd::OnInitMenuPopup(HMENU popup, UINT, BOOL system_menu) {
  if (system_menu || !popup) return;
  CCmdUI state;
  state.m_pMenu = popup;
  state.m_nIndexMax = static_cast<UINT>(GetMenuItemCount(popup));
  // The index and the item count live in the state object, where update handlers can reach them
  // while the loop runs.
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    state.m_nID = GetMenuItemID(popup, static_cast<int>(state.m_nIndex));
    if (state.m_nID == 0 || state.m_nID == 0xFFFFFFFFu) continue;  // separators and pop-ups
    // The window list of an MDI frame belongs to the client.
    if (state.m_nID >= AFX_IDM_FIRST_MDICHILD) continue;
    state.m_pSubMenu = HMENU();
    state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
    // An update may have put items in or taken them out (the recent files).
    state.m_nIndexMax = static_cast<UINT>(GetMenuItemCount(popup));
  }
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
  // Only a frame without a parent frame refreshes its title at idle time.
  if (!GetParentFrame()) OnUpdateFrameTitle(TRUE);
  return 0;
}


void CFrameWnd::OnClose() {
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd == this) {
    // Every document is asked about before any is closed, so a Cancel leaves the whole program as
    // it was.
    if (!app->SaveAllModified()) return;
    app->CloseAllDocuments(FALSE);
    if (!IsWindow(m_hWnd)) return;
    DestroyWindow();
    return;
  }
  CDocument* doc = GetActiveDocument();
  // The document asks to be saved only when no other frame shows it; a Cancel keeps this window
  // open.
  if (doc && !doc->CanCloseFrame(this)) return;
  DestroyWindow();
}

void CFrameWnd::OnDestroy() {
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd == this) {
    // PostNcDestroy deletes this object soon after, so the application must not keep pointing to
    // it.
    app->m_pMainWnd = nullptr;
    // Ends the message loop, and so the program, once its main window goes.
    PostQuitMessage(0);
  }
  Default();
}

// Frames are made with new and go with their windows; one whose creation
// failed stays for the caller that made it.
void CFrameWnd::PostNcDestroy() {
  if (created_) delete this;
}
