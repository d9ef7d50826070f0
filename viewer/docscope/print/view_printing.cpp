// The image view's print run, as the framework's print loop calls it: the
// page that was current kept in the print information and made current
// again at the end; each page made current and painted for the printer; a
// page that cannot be loaded printed blank and its failure reported once a
// run.
#include <algorithm>
#include <cstdint>

#include "platform/imagekit/imagekit.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/print/device_paper.h"
#include "viewer/docscope/views/viewr_view.h"

namespace {

// The framework's "Page %u" description of a print preview.
constexpr UINT kIdsPreviewPageDesc = 61508;

}  // namespace

BOOL CViewrView::OnPreparePrinting(CPrintInfo* info) {
  CViewrDoc* doc = GetDocument();
  info->m_lpUserData = reinterpret_cast<LPVOID>(static_cast<std::intptr_t>(doc ? doc->m_nCurrentPage : 1));
  info->SetMaxPage(doc ? static_cast<UINT>(std::max<int>(doc->m_nPageCount, 1)) : 1);
  BOOL go_on = m_bPrintDialog ? DoPreparePrinting(info) : PrepareDirectPrint(info);
  CViewrApp* app = ViewrApp();
  // -j: the device's paper on the printer the command line names.
  if (go_on && m_bPrintDialog && app && app->m_bDevicePaper)
    go_on = docscope::print::SetDevicePaper(info->m_hPrinterDC, app->m_cmdInfo.m_strPrinterName);
  if (app) app->m_nPreviewPages = 1;
  return go_on;
}

void CViewrView::OnBeginPrinting(CDC*, CPrintInfo* info) {
  // A print fits an overflowing page only when asked (or with -k); a
  // preview always fits it and never asks.
  m_bAskFit = TRUE;
  m_bFitToPage = info->m_bPreview;
  m_bPreviewPrinting = info->m_bPreview;
  m_bPrintFailureReported = FALSE;
  DropFloatingPaste();
  ClearAreaSelection(FALSE);
}

void CViewrView::OnPrint(CDC* dc, CPrintInfo* info) {
  CViewrDoc* doc = GetDocument();
  if (!doc) return;
  if (CMainFrame* main = CMainFrame::Get()) main->ShowProgress();
  CViewrApp* app = ViewrApp();
  const int page = static_cast<int>(info->m_nCurPage);
  if (app && app->m_bDevicePaper && page > 1) doc->UnloadPage(page - 1);
  doc->m_nLastLoadResult = kKitSuccess;
  // A page that does not load leaves the one before current: printing that
  // under this page's number would be the wrong page, so the sheet stays
  // blank and the failure is said once for the run.
  if (doc->GoToPage(page, 0) != page || doc->m_nLastLoadResult != kKitSuccess) {
    if (!m_bPrintFailureReported && app) {
      m_bPrintFailureReported = TRUE;
      const int code = doc->m_nLastLoadResult != kKitSuccess ? doc->m_nLastLoadResult : kKitNoPixels;
      app->ReportImagingError(code, 0);
    }
    return;
  }
  DrawForPrinter(dc);
}

void CViewrView::OnEndPrinting(CDC*, CPrintInfo* info) {
  CViewrDoc* doc = GetDocument();
  const auto kept = static_cast<int>(reinterpret_cast<std::intptr_t>(info->m_lpUserData));
  if (doc && kept >= 1) doc->GoToPage(kept, 0);
  m_bPreviewPrinting = FALSE;
  if (CMainFrame* main = CMainFrame::Get()) main->EndProgress();
  if (m_bPromptShown) {
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd) app->m_pMainWnd->EnableWindow(TRUE);
    m_bPromptShown = FALSE;
  }
}

BOOL CViewrView::PrepareDirectPrint(CPrintInfo* info) {
  info->m_pPD->m_pd.nFromPage = static_cast<WORD>(info->GetMinPage());
  info->m_pPD->m_pd.nToPage = static_cast<WORD>(info->GetMaxPage());
  CViewrApp* app = ViewrApp();
  if (!app || app->RunFaxPrintDialog(info->m_pPD) != 1) return FALSE;
  app->m_nPreviewPages = 1;
  info->m_strPageDesc.LoadString(kIdsPreviewPageDesc);
  return TRUE;
}
