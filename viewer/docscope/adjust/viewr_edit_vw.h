// CViewrEditVw: the edit pane, the narrow left column of the viewer's
// document windows. It shows the picture buttons of the viewer's start
// mode and hosts the one modeless adjust dialog that may be open: while
// one is, its buttons are hidden, the column widens to the dialog, and the
// viewer takes no dropped files and no second dialog.
#pragma once

#include <memory>
#include <vector>

#include "platform/framework/afxwin.h"
#include "platform/framework/mouse_entries.h"

class CAdjustDlg;
class CPaneButton;

class CViewrEditVw : public CView {
  DECLARE_DYNCREATE(CViewrEditVw)
 public:
  CViewrEditVw();
  ~CViewrEditVw() override;

  void OnDraw(CDC* dc) override;
  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, LPARAM hint, CObject* object) override;

  // The commands the frame hands on.
  void OnResize();
  void OnAdjustColor();
  void OnRotate();
  void OnAdjustBrightness();
  void OnAdjustSharpness();
  // The buttons that follow the document, at idle time.
  void UpdateButtons();
  // Lays `dialog` (made with new, the pane its owner) over the pane, or
  // deletes it and leaves the pane as it was when its window cannot be made.
  void OpenAdjustDialog(CAdjustDlg* dialog);

  // In order.
  std::vector<CPaneButton*> m_buttons;  // owned
  CAdjustDlg* m_pAdjustDlg = nullptr;   // deletes itself
  HBITMAP m_hBackground = HBITMAP();
  BOOL m_bMultiPage = FALSE;
  CPaneButton* m_pNextPage = nullptr;
  CPaneButton* m_pPrevPage = nullptr;
  CPaneButton* m_pUndo = nullptr;
  CPaneButton* m_pSave = nullptr;

 protected:
  LRESULT OnAdjustDone(WPARAM wparam, LPARAM lparam);
  BOOL OnEraseBkgnd(CDC* dc);
  int OnMouseActivate(CWnd* top, UINT hit_test, UINT message);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnRButtonUp(UINT flags, CPoint point);
  void OnRButtonDblClk(UINT flags, CPoint point);
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void LayOutButtons();
  void DestroyButtons();
  // What an open dialog switched off, switched on again.
  void RestoreViewer();
  void ShowButtons(int command);
  void ActivateImageView();
  // The image pane of the frame, or none.
  CWnd* ImagePane() const;
};
