// CMainFrame: the viewer's MDI main window with its toolbars, status bar,
// progress bar and e-mail bar, the MDI client background, the imaging
// kit's status callback and the suite's shutdown request.
#pragma once

#include <climits>

#include "foundation/objbus/objbus.h"
#include "platform/framework/afxwin.h"
#include "viewer/docscope/background_mdi_client.h"
#include "viewer/docscope/document/format_code.h"
#include "viewer/docscope/frames/ox_status_bar.h"

class CMainFrame : public CMDIFrameWnd {
  DECLARE_DYNCREATE(CMainFrame)
 public:
  CMainFrame();
  ~CMainFrame() override;
  // The program's main frame, or none.
  static CMainFrame* Get();

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL LoadFrame(UINT id_resource, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                 CCreateContext* context = nullptr) override;
  void OnUpdateFrameTitle(BOOL add_to_title) override;
  BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context) override;

  void ShowProgress();
  void EndProgress();
  void ShowAnnotationToolbar(BOOL show);
  void ShowMainToolbar(BOOL show);
  void ShowEmailBar(BOOL show);
  void SetMenuBar(HMENU menu);
  void RestoreMenu();
  void SetAdjustDialog(CWnd* dialog);
  void SetBackground(COLORREF colour, int mode, const COXDIB* picture);
  // The kit's status callback: pumps messages and idle work, moves the bar;
  // 1 to go on, -29 to stop.
  int KitStatusCallback(int percent);
  static int KitStatusThunk(int percent, void* frame);

  // In order of use.
  COXStatusBar m_wndStatusBar;
  CDialogBar m_wndEmailBar;
  CProgressCtrl* m_pProgress = nullptr;
  // The bar was brought up by the kit's own status call, not by ShowProgress:
  // it ends when that kit call reaches its end.
  BOOL m_bProgressByKit = FALSE;
  CBackgroundMDIClient m_wndMDIClient;
  CToolBar m_wndToolBar;
  CToolBar m_wndAnnotationBar;
  BOOL m_bAnnotationBarShown = FALSE;
  BOOL m_bKitCancel = FALSE;
  BOOL m_bPumpMessages = TRUE;
  // The status callback's last idle run (root clock) and the percent of its
  // last call: a percent not above it starts another operation.
  DWORD m_dwKitIdleTick = 0;
  int m_nKitIdlePercent = INT_MAX;
  CWnd* m_pAdjustDialog = nullptr;
  docscope::ViewerFormatCode m_nEmailFormat = 10;
  int m_nInitialWidth = 0;
  int m_nInitialHeight = 0;
  ObjRegistration m_hShutdown = 0;
  HBITMAP m_hViewBackground = HBITMAP();
  // The toolbars were made (not in a fax preview).
  BOOL m_bHasToolbars = FALSE;
  BOOL m_bHasAnnotationBar = FALSE;

 protected:
  int OnCreate(CREATESTRUCT* cs);
  void OnDestroy();
  void OnClose();
  BOOL OnQueryNewPalette();
  void OnPaletteChanged(CWnd* focus_window);
  LRESULT OnClearAdjustDialog(WPARAM wparam, LPARAM lparam);
  LRESULT OnShutdownTrap(WPARAM wparam, LPARAM lparam);
  void OnAnnotationToolbar();
  void OnUpdateAnnotationToolbar(CCmdUI* ui);
  void OnUpdateUnlessAdjusting(CCmdUI* ui);
  void OnUpdateUnlessOneBit(CCmdUI* ui);
  void OnUpdateStatusPane(CCmdUI* ui);
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

 private:
  BOOL CreateToolbars(int start_mode);
  BOOL CreateStatusBar(int start_mode);
  HMENU own_menu_ = HMENU();
};
