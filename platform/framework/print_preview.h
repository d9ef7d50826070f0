// CPreviewView: a view's print preview (ID_FILE_PRINT_PREVIEW) in its main
// frame: a row of buttons (Print..., Next Page, Prev Page, Close) over one
// page, drawn by the view's OnPrint as it would print on the printer.
//
// The page is drawn on a preview DC: a memory DC made for the printer (its
// dots per inch), its bitmap the page at the preview's size, in
// MM_ANISOTROPIC with the window extent the printer's page in its pixels and
// the viewport extent the bitmap's. GetClipBox answers the page in printer
// pixels; a view that scales by the extents and sets MM_TEXT draws in the
// bitmap's pixels. While the preview shows, the frame's other windows are
// hidden; Close gives them back and ends the run (OnEndPrinting); Print
// closes and sends ID_FILE_PRINT to the view.
#pragma once

#include <memory>
#include <vector>

#include "platform/framework/framework_export.h"
#include "platform/framework/print_info.h"
#include "platform/framework/wnd.h"

class CView;

class FRAMEWORK_API CPreviewView : public CWnd {
 public:
  // Shows the preview of `view`'s run `info` (prepared, m_bPreview set) in
  // `frame`, taking `info` over; FALSE (and `info` gone) when it cannot.
  static BOOL Show(CView* view, CWnd* frame, std::unique_ptr<CPrintInfo> info);
  // The preview showing in this process, if any.
  static CPreviewView* Current();

  UINT GetCurrentPage() const { return m_nCurrentPage; }
  // The page as last drawn (screen pixels) and its place in the window.
  HBITMAP GetPageBitmap() const { return m_hPage; }
  CRect GetPageRect() const { return m_rectPage; }
  // The preview DC's extents: the printer's page and the page bitmap.
  CSize GetPrinterPageSize() const { return m_sizePrinterPage; }

  void OnPreviewClose();
  void OnPreviewNext();
  void OnPreviewPrev();
  void OnPreviewPrint();

 protected:
  ~CPreviewView() override;
  void PostNcDestroy() override;
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);

 private:
  CPreviewView() = default;
  void Layout();
  void DrawPage();
  void UpdateButtons();
  void End();

  CView* m_pPrintView = nullptr;
  HWND m_hPrintView{};
  std::unique_ptr<CPrintInfo> m_pInfo;
  UINT m_nCurrentPage = 1;
  HBITMAP m_hPage{};
  CRect m_rectPage;
  CSize m_sizePrinterPage;
  std::vector<HWND> m_hidden;  // the frame's windows hidden while the preview shows
  HWND m_hPageDesc{};
  bool m_bEnded = false;
  DECLARE_MESSAGE_MAP()
};
