// CFrameWnd: a frame made from a resource ID (title, menu, accelerators),
// its bars along the sides and the view or client that fills the rest, the
// active view, the frame's title, and the routing of commands: the active
// view (and so its document and template), the frame, then the
// application. Menus are brought up to date by update handlers when they
// open (WM_INITMENUPOPUP).
#pragma once

#include "platform/framework/afxres.h"
#include "platform/framework/cstring.h"
#include "platform/framework/framework_export.h"
#include "platform/framework/wnd.h"

class CCmdUI;
class CControlBar;
class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;

// What a frame and its view are made with.
struct CCreateContext {
  const CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

class FRAMEWORK_API CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)
 public:
  CFrameWnd();
  ~CFrameWnd() override;

  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  BOOL Create(LPCSTR class_name, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent = nullptr,
              LPCSTR menu_name = nullptr, DWORD ex_style = 0, CCreateContext* context = nullptr);
  // Title, menu and accelerators from the resources under `id_resource`.
  // When it fails the object stays the caller's to delete.
  virtual BOOL LoadFrame(UINT id_resource, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* parent = nullptr, CCreateContext* context = nullptr);
  virtual BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context);
  CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);

  virtual CView* GetActiveView() const { return m_pViewActive; }
  void SetActiveView(CView* view, BOOL notify = TRUE);
  virtual CDocument* GetActiveDocument();
  // The frame that holds the active view: this one, or a document window of it.
  virtual CFrameWnd* GetActiveFrame() { return this; }
  // The frame this one lies in (a document window's main frame), or none.
  CFrameWnd* GetParentFrame() const;

  virtual void RecalcLayout(BOOL notify = TRUE);
  virtual void ActivateFrame(int cmd_show = -1);
  virtual void InitialUpdateFrame(CDocument* doc, BOOL visible);
  virtual void OnUpdateFrameTitle(BOOL add_to_title);
  void UpdateFrameTitleForDocument(LPCSTR doc_name);
  virtual void OnUpdateFrameMenu(HMENU menu_alt);
  virtual HACCEL GetDefaultAccelerator();
  virtual BOOL PreTranslateMessage(MSG* msg);
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
  // TTN_NEEDTEXT: a tool's tip is its command's string after "\n".
  BOOL OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result) override;
  void OnClose();

  // Bars: docking records the sides bars may take (no floating bars);
  // DockControlBar puts one on its side (a dock bar ID, or its own style's).
  void EnableDocking(DWORD sides) { m_dwDockSides = sides; }
  void DockControlBar(CControlBar* bar, UINT dock_bar_id = 0);
  void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
  // The status bar's prompt pane: a text, or a command's prompt (its
  // string up to "\n").
  void SetMessageText(LPCSTR text);
  void SetMessageText(UINT id);
  CWnd* GetMessageBar();

  CString GetTitle() const { return m_strTitle; }
  void SetTitle(LPCSTR title) { m_strTitle = title; }

  HMENU m_hMenuDefault;
  HACCEL m_hAccelTable;
  UINT m_nIDHelp = 0;
  // Menu items with no handler are greyed when their menu opens.
  BOOL m_bAutoMenuEnable = TRUE;

 protected:
  void PostNcDestroy() override;
  int OnCreate(CREATESTRUCT* cs);
  void OnSize(UINT type, int cx, int cy);
  void OnInitMenuPopup(HMENU popup, UINT index, BOOL system_menu);
  void OnDestroy();
  // At idle: the title, and the bars' buttons and panes through their update handlers.
  LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
  LRESULT OnSetMessageString(WPARAM id, LPARAM text);
  // NUM, CAPS and SCRL show while their key is toggled on.
  void OnUpdateKeyIndicator(CCmdUI* cmd_ui);
  // Each dropped file opens as a document.
  LRESULT OnDropFiles(WPARAM drop, LPARAM);
  // The window the frame's client area is given to (its view, or its MDI client).
  virtual HWND LayoutClient();

  CView* m_pViewActive = nullptr;
  DWORD m_dwDockSides = 0;
  CString m_strTitle;
  bool add_to_title_ = true;  // FWS_ADDTOTITLE, which the window's style does not keep
  HMENU pending_menu_;  // the menu LoadFrame hands to Create
  bool created_ = false;  // the window was made (so the object goes with it)
  DECLARE_MESSAGE_MAP()
};

// The class frames and views are made with when they name none.
inline constexpr char kAfxFrameOrViewClass[] = "AfxFrameOrView";
FRAMEWORK_API LPCSTR AfxRegisterWndClass(UINT class_style, HCURSOR cursor = HCURSOR(), HBRUSH background = HBRUSH(),
                                          HICON icon = HICON());
FRAMEWORK_API BOOL AfxRegisterClass(WNDCLASS* wc);
