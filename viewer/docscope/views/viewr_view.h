// CViewrView: the image view, for now the current page painted at 100 %
// with the imaging kit and the application's display options, scrolled
// when it does not fit, printed at the printer's resolution over the
// image's, and the page commands.
#pragma once

#include "platform/framework/afxwin.h"

class CViewrDoc;

class CViewrView : public CScrollView {
  DECLARE_DYNCREATE(CViewrView)
 public:
  CViewrDoc* GetDocument() const;
  void OnDraw(CDC* dc) override;
  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, LPARAM hint, CObject* hint_object) override;
  BOOL OnPreparePrinting(CPrintInfo* info) override;
  void OnPrint(CDC* dc, CPrintInfo* info) override;

  // The image the view shows, or none.
  struct KitBitmap* GetPageBitmap() const;
  // The area selection and a floating paste come with the editing tools.
  void ClearAreaSelection(BOOL /*repaint*/) {}
  void DropFloatingPaste() {}

  int m_nZoom = 100;  // percent

 protected:
  void OnNextPage();
  void OnPreviousPage();
  void OnUpdateNextPage(CCmdUI* ui);
  void OnUpdatePreviousPage(CCmdUI* ui);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowPage(int page, int mode);
};
