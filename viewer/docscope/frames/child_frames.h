// The document windows: CChildFrame, the plain frame of the scan and e-mail
// scan windows with its scan toolbar; CSplitterFrame, the edit pane beside
// the image view; CThumbnailFrame, the same with the thumbnail strip above
// or left of the image. All are made maximised and without a caption.
#pragma once

#include "platform/framework/afxwin.h"

class CViewrEditVw;

class CChildFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CChildFrame)
 public:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL LoadFrame(UINT id_resource, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* parent = nullptr, CCreateContext* context = nullptr) override;
  // While a scan runs only the scan toolbar's Stop and Cancel get through.
  BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
  void ShowScanBar(BOOL show);
  void DestroyScanBar();

  CToolBar m_wndScanBar;
  BOOL m_bScanBarShown = FALSE;

 protected:
  int OnCreate(CREATESTRUCT* cs);
  DECLARE_MESSAGE_MAP()
};

class CSplitterFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CSplitterFrame)
 public:
  CSplitterFrame();
  ~CSplitterFrame() override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context) override;
  void ActivateFrame(int cmd_show = -1) override;
  void OnUpdateFrameMenu(HMENU menu_alt) override;

  // Pane (0, index) made the splitter's active pane.
  virtual CWnd* ActivatePane(int index);
  virtual CWnd* GetImagePane();
  virtual CWnd* ActivateImagePane();
  // The column's ideal width (at least 10), laid out at once.
  void SetPaneWidth(int column, int width);
  CViewrEditVw* GetEditPane() const;

  CSplitterWnd m_wndSplitter;
  HBITMAP m_hBitmap = HBITMAP();  // bitmap 3517, owned

 protected:
  // The first layout's image column; false when a pane could not be made.
  BOOL CreateSplitterPanes(CCreateContext* context);
  void ApplyLayoutWidth(int& image_width, int& resize_to);
  LRESULT OnMDIActivateFrame(WPARAM deactivated, LPARAM activated);
  LRESULT OnIdleUpdate(WPARAM wparam, LPARAM lparam);
  void OnEditCommand(UINT id);
  DECLARE_MESSAGE_MAP()
};

class CThumbnailFrame : public CSplitterFrame {
  DECLARE_DYNCREATE(CThumbnailFrame)
 public:
  CThumbnailFrame();
  BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context) override;
  CWnd* ActivatePane(int index) override;
  CWnd* GetImagePane() override;
  CWnd* ActivateImagePane() override;
  // Enables or disables the thumbnail column while this frame is the active child.
  void EnableThumbnailPane(BOOL enable);

  CSplitterWnd m_wndSplitter2;
  BOOL m_bHorizontal = TRUE;

 protected:
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()
};
