// CMDIFrameWnd, the main frame whose MDI client holds the document windows,
// and CMDIChildWnd, one document window. Commands reach the active child
// (its view, document and template, then the child) before the main frame
// and the application; the active child's template menu and accelerators
// are the frame's while it is active, and the frame's own when none is.
#pragma once

#include "platform/framework/frame_wnd.h"
#include "platform/user/mdi.h"

class CMDIChildWnd;

class FRAMEWORK_API CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIFrameWnd)
 public:
  CMDIFrameWnd();
  HWND m_hWndMDIClient;

  BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context) override;
  virtual BOOL CreateClient(CREATESTRUCT* cs, HMENU window_menu);
  // The pop-up holding the window commands, or none.
  virtual HMENU GetWindowMenuPopup(HMENU bar);

  CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
  void MDIActivate(CWnd* child);
  void MDIMaximize(CWnd* child);
  void MDINext();
  void MDIPrev();
  void MDIRestore(CWnd* child);
  void MDICascade();
  void MDITile(UINT how = MDITILE_HORIZONTAL);
  HMENU MDISetMenu(HMENU frame_menu, HMENU window_menu);

  CFrameWnd* GetActiveFrame() override;
  CDocument* GetActiveDocument() override;
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  HACCEL GetDefaultAccelerator() override;
  void OnUpdateFrameTitle(BOOL add_to_title) override;
  void OnUpdateFrameMenu(HMENU menu_alt) override;
  LRESULT DefWindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 protected:
  HWND LayoutClient() override { return m_hWndMDIClient; }
  void OnWindowCommand(UINT id);
  DECLARE_MESSAGE_MAP()
};

class FRAMEWORK_API CMDIChildWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIChildWnd)
 public:
  CMDIChildWnd();
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  virtual BOOL Create(LPCSTR class_name, LPCSTR title, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                      const RECT& rect = RECT{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT},
                      CMDIFrameWnd* parent = nullptr, CCreateContext* context = nullptr);
  BOOL LoadFrame(UINT id_resource, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* parent = nullptr, CCreateContext* context = nullptr) override;
  CMDIFrameWnd* GetMDIFrame() const;
  void MDIDestroy();
  void MDIActivate();
  void MDIMaximize();
  void MDIRestore();

  void ActivateFrame(int cmd_show = -1) override;
  void OnUpdateFrameTitle(BOOL add_to_title) override;
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
  LRESULT DefWindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;
  BOOL DestroyWindow() override;

  // The menu and accelerators of this window's kind, shown while it is active.
  HMENU m_hMenuShared;
  HACCEL m_hAccelShared;

 protected:
  LRESULT OnMDIActivate(WPARAM deactivated, LPARAM activated);
  DECLARE_MESSAGE_MAP()
};
