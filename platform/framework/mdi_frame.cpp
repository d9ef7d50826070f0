/*
 * Runs a main frame window whose document windows live inside an MDI client, by sending WM_MDI
 * messages to that client. CreateClient stores the client's handle, and a child can be created
 * only once it is set. The client remains the authority on which child is active: the frame asks
 * it again through MDIGetActive whenever it routes a command, picks accelerators or builds its
 * title, and keeps no copy. In the other direction a child learns of its activation from
 * WM_MDIACTIVATE and then hands its menu to the frame.
 */
#include "platform/framework/mdi_frame.h"

#include "platform/framework/afxres.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/module_state.h"
#include "platform/framework/view.h"
#include "platform/user/accelerators.h"
#include "platform/user/menus.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
  ON_COMMAND_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, OnWindowCommand)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() = default;

// Searches from the rightmost pop-up, one level deep, and returns the first that holds an id
// between AFX_IDM_WINDOW_FIRST and AFX_IDM_WINDOW_LAST. The pop-up is recognised by its contents,
// so its caption and position may vary between menus.
HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU bar) {
  if (!bar) return HMENU();
  // The pop-up that holds the window commands.
  for (int i = GetMenuItemCount(bar) - 1; i >= 0; --i) {
    HMENU popup = GetSubMenu(bar, i);
    // An entry of the bar that is a plain command has no submenu to look into.
    if (!popup) continue;
    for (int j = 0; j < GetMenuItemCount(popup); ++j) {
      UINT id = GetMenuItemID(popup, j);
      if (id >= AFX_IDM_WINDOW_FIRST && id <= AFX_IDM_WINDOW_LAST) return popup;
    }
  }
  return HMENU();
}

BOOL CMDIFrameWnd::OnCreateClient(CREATESTRUCT* cs, CCreateContext*) {
  return CreateClient(cs, GetWindowMenuPopup(cs ? cs->hMenu : HMENU()));
}

BOOL CMDIFrameWnd::CreateClient(CREATESTRUCT*, HMENU window_menu) {
  // The client appends its list of open children to this pop-up and numbers the children upwards
  // from AFX_IDM_FIRST_MDICHILD, so that id must stay clear of the program's own commands.
  CLIENTCREATESTRUCT ccs{window_menu, AFX_IDM_FIRST_MDICHILD};
  RECT client{};
  GetClientRect(&client);
  m_hWndMDIClient = CreateWindowEx(0, kMdiClientClass, nullptr,
                                   WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, 0, 0,
                                   client.right, client.bottom, m_hWnd, HMENU::FromValue(AFX_IDW_PANE_FIRST),
                                   AfxGetInstanceHandle(), &ccs);
  return m_hWndMDIClient ? TRUE : FALSE;
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  // The client follows the frame's size through RecalcLayout, not through the default.
  if (message == WM_SIZE) return 0;
  // DefFrameProc, unlike the plain default procedure, needs the client's handle: it passes on the
  // choice of a child from the window list.
  return ::DefFrameProc(m_hWnd, m_hWndMDIClient, message, wparam, lparam);
}

// When there is no client, `maximized` is left unwritten, so callers set it to FALSE beforehand.
// The answer is also null when the active window has no permanent CMDIChildWnd object.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const {
  if (!m_hWndMDIClient) return nullptr;
  HWND active = HWND::FromValue(static_cast<std::uint32_t>(
      ::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(maximized))));
  return DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(active));
}

namespace {
WPARAM HandleParam(CWnd* wnd) { return wnd ? static_cast<WPARAM>(wnd->m_hWnd.Value()) : 0; }
}  // namespace

// Each change of the active or maximised child brings the frame's title up to date.
void CMDIFrameWnd::MDIActivate(CWnd* child) {
  ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, HandleParam(child), 0);
  OnUpdateFrameTitle(TRUE);
}
void CMDIFrameWnd::MDIMaximize(CWnd* child) {
  ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, HandleParam(child), 0);
  OnUpdateFrameTitle(TRUE);
}
void CMDIFrameWnd::MDINext() {
  ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0);
  OnUpdateFrameTitle(TRUE);
}
// Uses the same message as MDINext; the nonzero lParam reverses the direction.
void CMDIFrameWnd::MDIPrev() {
  ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 1);
  OnUpdateFrameTitle(TRUE);
}
void CMDIFrameWnd::MDIRestore(CWnd* child) {
  ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, HandleParam(child), 0);
  OnUpdateFrameTitle(TRUE);
}
void CMDIFrameWnd::MDICascade() { ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }
void CMDIFrameWnd::MDITile(UINT how) { ::SendMessage(m_hWndMDIClient, WM_MDITILE, how, 0); }

// Returns the frame menu that was in place before, as the client reports it.
HMENU CMDIFrameWnd::MDISetMenu(HMENU frame_menu, HMENU window_menu) {
  return HMENU::FromValue(static_cast<std::uint32_t>(::SendMessage(
      m_hWndMDIClient, WM_MDISETMENU, static_cast<WPARAM>(frame_menu.Value()),
      static_cast<LPARAM>(window_menu.Value()))));
}

void CMDIFrameWnd::OnWindowCommand(UINT id) {
  switch (id) {
    case ID_WINDOW_CASCADE: MDICascade(); break;
    case ID_WINDOW_TILE_HORZ: MDITile(MDITILE_HORIZONTAL); break;
    case ID_WINDOW_TILE_VERT: MDITile(MDITILE_VERTICAL); break;
    default: break;
  }
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
  CMDIChildWnd* child = MDIGetActive();
  return child ? static_cast<CFrameWnd*>(child) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument() {
  CMDIChildWnd* child = MDIGetActive();
  return child ? child->GetActiveDocument() : nullptr;
}

// A child that answers TRUE ends the routing, so the frame's handler for the same id runs only
// when the active child declines it.
BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(id, code, extra, info)) return TRUE;
  return CFrameWnd::OnCmdMsg(id, code, extra, info);
}

HACCEL CMDIFrameWnd::GetDefaultAccelerator() {
  CMDIChildWnd* child = MDIGetActive();
  if (child && child->m_hAccelShared) return child->m_hAccelShared;
  return m_hAccelTable;
}

// The MDI system keys, such as Ctrl+F4 and Ctrl+F6, act on the active child. They are tried before
// the base class so that it does not get to translate them first.
BOOL CMDIFrameWnd::PreTranslateMessage(MSG* msg) {
  if (MDIGetActive() && ::TranslateMDISysAccel(m_hWndMDIClient, msg)) return TRUE;
  return CFrameWnd::PreTranslateMessage(msg);
}

// With a restored child showing a document titled "Report", the base class receives "Report". With
// the same child maximised it receives null, because the client adds the child's caption itself
// and the name would otherwise appear twice.
void CMDIFrameWnd::OnUpdateFrameTitle(BOOL add_to_title) {
  BOOL maximized = FALSE;
  CMDIChildWnd* child = MDIGetActive(&maximized);
  CDocument* doc = child ? child->GetActiveDocument() : nullptr;
  // A maximised child's title joins the frame's through the client.
  if (add_to_title && child && !maximized && doc) {
    UpdateFrameTitleForDocument(doc->GetTitle());
  } else {
    UpdateFrameTitleForDocument(nullptr);
  }
}

// A null `menu_alt` selects the frame's default menu. The window pop-up is looked up afresh in the
// chosen menu, since the client has to move its child list to a pop-up of the menu now shown.
void CMDIFrameWnd::OnUpdateFrameMenu(HMENU menu_alt) {
  HMENU menu = menu_alt ? menu_alt : m_hMenuDefault;
  if (!menu) return;
  MDISetMenu(menu, GetWindowMenuPopup(menu));
}

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
  ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivate)
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() = default;

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CHILD;
  return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMDIChildWnd::Create(LPCSTR class_name, LPCSTR title, DWORD style, const RECT& rect, CMDIFrameWnd* parent,
                          CCreateContext* context) {
  if (!parent) {
    CWinApp* app = AfxGetApp();
    parent = app ? DYNAMIC_DOWNCAST(CMDIFrameWnd, app->m_pMainWnd) : nullptr;
  }
  // The client will be the new window's parent, so a frame that has not yet run CreateClient
  // cannot take children.
  if (!parent || !parent->m_hWndMDIClient) return FALSE;
  m_strTitle = title ? title : "";
  // The initialiser follows CREATESTRUCT's field order, which puts height before width and top
  // before left.
  CREATESTRUCT cs{context, AfxGetInstanceHandle(), HMENU(), parent->m_hWndMDIClient, rect.bottom - rect.top,
                  rect.right - rect.left, rect.top, rect.left, static_cast<LONG>(style), title, class_name, 0};
  // A default rectangle has equal edges, so the subtractions above give a size of 0 by 0. Setting
  // all four fields lets the client choose both place and size.
  if (rect.left == CW_USEDEFAULT) cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
  if (!PreCreateWindow(cs)) return FALSE;
  // Built only after PreCreateWindow, so that changes an override makes to `cs` reach the client.
  // FWS_ADDTOTITLE is a framework flag rather than a window style and is removed here; LoadFrame
  // has already recorded it in add_to_title_.
  MDICREATESTRUCT mcs{cs.lpszClass, cs.lpszName ? cs.lpszName : "", cs.hInstance, cs.x, cs.y, cs.cx, cs.cy,
                      static_cast<DWORD>(cs.style) & ~(WS_CHILD | FWS_ADDTOTITLE), reinterpret_cast<LPARAM>(context)};
  // Has to come before the message: the window is created inside SendMessage, and the check below
  // expects m_hWnd to hold the new handle by the time it returns.
  PrepareToAttach();
  HWND hwnd = HWND::FromValue(static_cast<std::uint32_t>(
      ::SendMessage(parent->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs))));
  if (!hwnd || m_hWnd != hwnd) return FALSE;
  created_ = true;
  return TRUE;
}

// The template's menu and accelerators are copied before Create, because the client activates the
// new child during creation and OnMDIActivate then passes m_hMenuShared to the frame.
BOOL CMDIChildWnd::LoadFrame(UINT id_resource, DWORD style, CWnd* parent, CCreateContext* context) {
  m_nIDHelp = id_resource;
  add_to_title_ = (style & FWS_ADDTOTITLE) != 0;
  if (context && context->m_pNewDocTemplate) {
    if (auto* tmpl = DYNAMIC_DOWNCAST(CMultiDocTemplate, context->m_pNewDocTemplate)) {
      m_hMenuShared = tmpl->m_hMenuShared;
      m_hAccelShared = tmpl->m_hAccelTable;
    }
  }
  // A parent that is null or not a CMDIFrameWnd becomes null here, and Create then falls back to
  // the application's main window.
  return Create(nullptr, nullptr, style, RECT{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT},
                DYNAMIC_DOWNCAST(CMDIFrameWnd, parent), context);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
  // The direct parent is the client; the frame is one level further up.
  HWND client = ::GetParent(m_hWnd);
  return DYNAMIC_DOWNCAST(CMDIFrameWnd, CWnd::FromHandlePermanent(::GetParent(client)));
}

void CMDIChildWnd::MDIDestroy() {
  // Fetched first because the path to the frame runs through m_hWnd, which is gone after
  // WM_MDIDESTROY. From then on only this local is used, no member of the child.
  CMDIFrameWnd* frame = GetMDIFrame();
  ::SendMessage(::GetParent(m_hWnd), WM_MDIDESTROY, static_cast<WPARAM>(m_hWnd.Value()), 0);
  if (frame) frame->OnUpdateFrameTitle(TRUE);
}
void CMDIChildWnd::MDIActivate() {
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->MDIActivate(this);
}
void CMDIChildWnd::MDIMaximize() {
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->MDIMaximize(this);
}
void CMDIChildWnd::MDIRestore() {
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->MDIRestore(this);
}

BOOL CMDIChildWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  MDIDestroy();  // the client activates the next child first
  return TRUE;
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  return ::DefMDIChildProc(m_hWnd, message, wparam, lparam);
}

void CMDIChildWnd::ActivateFrame(int cmd_show) {
  CMDIFrameWnd* frame = GetMDIFrame();
  BOOL maximized = FALSE;
  CMDIChildWnd* active = frame ? frame->MDIGetActive(&maximized) : nullptr;
  // Without an explicit command, the window opens maximised if another child is active and
  // maximised, or if its own style says so. A new document therefore keeps the maximised look of
  // the one it covers.
  if (cmd_show == -1) cmd_show = (maximized && active != this) || (GetStyle() & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW;
  ShowWindow(SW_SHOW);
  MDIActivate();
  if (cmd_show == SW_SHOWMAXIMIZED || cmd_show == SW_MAXIMIZE) MDIMaximize();
  if (frame) frame->OnUpdateFrameTitle(TRUE);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL add_to_title) {
  CDocument* doc = GetActiveDocument();
  if (add_to_title && add_to_title_ && doc) {
    CString title = doc->GetTitle();
    CString now;
    GetWindowText(now);
    // Writes the caption only when it differs, which spares a needless redraw.
    if (now != title) SetWindowText(title);
  }
  // Runs even when this caption stayed the same, since the frame's title also depends on which
  // child is active and whether it is maximised.
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->OnUpdateFrameTitle(TRUE);
}

BOOL CMDIChildWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  return CFrameWnd::OnCmdMsg(id, code, extra, info);
}

// The client sends this to the child losing activation as well as to the one gaining it. When
// activation moves from A to B, A does nothing here, as `activated` is B, and B installs its own
// menu.
LRESULT CMDIChildWnd::OnMDIActivate(WPARAM deactivated, LPARAM activated) {
  HWND on = HWND::FromValue(static_cast<std::uint32_t>(activated));
  CMDIFrameWnd* frame = GetMDIFrame();
  if (on == m_hWnd) {
    // A child without a shared menu passes null, which brings up the frame's default.
    if (frame) frame->OnUpdateFrameMenu(m_hMenuShared);
    if (CView* view = GetActiveView()) view->OnActivateView(TRUE, view, view);
  } else if (!on && frame) {
    // The last document window goes: the frame's own menu comes back.
    frame->OnUpdateFrameMenu(HMENU());
  }
  (void)deactivated;
  return 0;
}
