// The image view's painting, printing and page commands.
#include "viewer/docscope/views/viewr_view.h"

#include "platform/imagekit/imagekit.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/viewer_ids.h"

IMPLEMENT_DYNCREATE(CViewrView, CScrollView)

BEGIN_MESSAGE_MAP(CViewrView, CScrollView)
  ON_COMMAND(docscope::kCmdNextPage, OnNextPage)
  ON_COMMAND(docscope::kCmdPreviousPage, OnPreviousPage)
  ON_UPDATE_COMMAND_UI(docscope::kCmdNextPage, OnUpdateNextPage)
  ON_UPDATE_COMMAND_UI(docscope::kCmdPreviousPage, OnUpdatePreviousPage)
END_MESSAGE_MAP()

CViewrDoc* CViewrView::GetDocument() const {
  CDocument* doc = CView::GetDocument();
  return doc && doc->IsKindOf(RUNTIME_CLASS(CViewrDoc)) ? static_cast<CViewrDoc*>(doc) : nullptr;
}

KitBitmap* CViewrView::GetPageBitmap() const {
  CViewrDoc* doc = GetDocument();
  return doc ? doc->GetPageBitmap() : nullptr;
}

void CViewrView::OnInitialUpdate() {
  OnUpdate(nullptr, 0, nullptr);
  CScrollView::OnInitialUpdate();
}

void CViewrView::OnUpdate(CView* sender, LPARAM hint, CObject* hint_object) {
  const KitBitmap* bitmap = GetPageBitmap();
  CSize total = bitmap ? CSize(bitmap->width, bitmap->height) : CSize(1, 1);
  SetScrollSizes(MM_TEXT, total);
  CView::OnUpdate(sender, hint, hint_object);
}

void CViewrView::OnDraw(CDC* dc) {
  const KitBitmap* bitmap = GetPageBitmap();
  if (!bitmap) return;
  CViewrApp* app = ViewrApp();
  if (app) KitSetDisplayMode(docscope::KitDisplayModeOf(app->m_display));
  RECT dest{0, 0, bitmap->width, bitmap->height};
  KitPaint(*dc, bitmap, nullptr, nullptr, &dest, nullptr, SRCCOPY);
  if (CViewrDoc* doc = GetDocument()) doc->DrawObjects(dc, this);
}

BOOL CViewrView::OnPreparePrinting(CPrintInfo* info) {
  CViewrDoc* doc = GetDocument();
  info->SetMaxPage(doc ? static_cast<UINT>(std::max<int>(doc->m_nPageCount, 1)) : 1);
  return DoPreparePrinting(info);
}

void CViewrView::OnPrint(CDC* dc, CPrintInfo* info) {
  CViewrDoc* doc = GetDocument();
  if (!doc) return;
  doc->GoToPage(static_cast<int>(info->m_nCurPage), 0);
  const KitBitmap* bitmap = doc->GetPageBitmap();
  if (!bitmap) return;
  // The page at its own size on paper: printer dots per inch over the image's.
  const int dpi_x = GetDeviceCaps(*dc, LOGPIXELSX), dpi_y = GetDeviceCaps(*dc, LOGPIXELSY);
  const int res_x = bitmap->x_resolution > 0 ? bitmap->x_resolution : 72;
  const int res_y = bitmap->y_resolution > 0 ? bitmap->y_resolution : 72;
  RECT dest{info->m_rectDraw.left, info->m_rectDraw.top,
            info->m_rectDraw.left + static_cast<LONG>(static_cast<long long>(bitmap->width) * dpi_x / res_x),
            info->m_rectDraw.top + static_cast<LONG>(static_cast<long long>(bitmap->height) * dpi_y / res_y)};
  // The kit renders the page at the printer's size itself: its printing
  // mode hands a one-bit page's own palette to the driver, which inverts a
  // page whose index 0 is white.
  CViewrApp* app = ViewrApp();
  const DWORD before = KitSetDisplayMode(app ? docscope::KitDisplayModeOf(app->m_display) : 0);
  KitPaint(*dc, bitmap, nullptr, nullptr, &dest, nullptr, SRCCOPY);
  KitSetDisplayMode(before);
}

void CViewrView::ShowPage(int page, int mode) {
  CViewrDoc* doc = GetDocument();
  if (!doc) return;
  const int before = doc->m_nCurrentPage;
  doc->m_nLastLoadResult = kKitSuccess;
  doc->GoToPage(page, mode);
  if (doc->m_nLastLoadResult != kKitSuccess) {
    if (CViewrApp* app = ViewrApp()) app->ReportImagingError(doc->m_nLastLoadResult, docscope::kLocationOpenFirstPage);
  }
  if (doc->m_nCurrentPage != before) {
    ScrollToPosition(CPoint(0, 0));
    doc->UpdateAllViews(nullptr);
    Invalidate();
  }
}

void CViewrView::OnNextPage() { ShowPage(1, 1); }
void CViewrView::OnPreviousPage() { ShowPage(-1, 1); }

void CViewrView::OnUpdateNextPage(CCmdUI* ui) {
  CViewrDoc* doc = GetDocument();
  ui->Enable(doc && doc->m_nCurrentPage < doc->m_nPageCount);
}

void CViewrView::OnUpdatePreviousPage(CCmdUI* ui) {
  CViewrDoc* doc = GetDocument();
  ui->Enable(doc && doc->m_nCurrentPage > 1);
}
