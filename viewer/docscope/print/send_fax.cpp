// Send Fax: every page printed to the product's fax printer through the fax
// print dialog, in the view's own print loop (the job named by the
// document's title, cut to what the spooler's record holds); Return to
// Send Fax closes a fax preview.
#include <algorithm>
#include <string>

#include "platform/framework/afxwin.h"
#include "platform/gdi/printing.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/print/page_order.h"
#include "viewer/docscope/views/viewr_view.h"

namespace {

// The framework's "Failed to start print job." message.
constexpr UINT kIdpFailedToStartPrint = 61702;
constexpr std::size_t kMaxJobName = 31;

void EnableMainWindow(BOOL enable) {
  if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd) app->m_pMainWnd->EnableWindow(enable);
}

}  // namespace

std::string CViewrView::FaxJobName() const {
  CDocument* doc = CView::GetDocument();
  std::string name = doc ? static_cast<LPCSTR>(doc->GetTitle()) : "";
  if (name.empty()) {
    if (CFrameWnd* frame = GetParentFrame()) {
      char text[256] = {};
      ::GetWindowText(frame->m_hWnd, text, sizeof text);
      name = text;
    }
  }
  return name.substr(0, std::min(name.size(), kMaxJobName));
}

void CViewrView::OnSendFax() {
  CPrintInfo info;
  info.m_pPD->m_pd.Flags |= PD_RETURNDC;
  m_bPrintDialog = FALSE;
  if (!OnPreparePrinting(&info) || !info.m_pPD->m_pd.hDC) {
    m_bPrintDialog = TRUE;
    return;
  }
  // The job's DC is the dialog's; the print information deletes it.
  info.m_hPrinterDC = info.m_pPD->m_pd.hDC;
  info.m_pPD->m_pd.hDC = nullptr;
  const std::string name = FaxJobName();
  CDC dc;
  dc.Attach(info.m_hPrinterDC);
  dc.m_bPrinting = TRUE;
  OnBeginPrinting(&dc, &info);
  EnableMainWindow(FALSE);
  DOCINFOA doc{sizeof(DOCINFOA), name.c_str(), nullptr, nullptr, 0};
  if (StartDocA(dc.m_hDC, &doc) <= 0) {
    EnableMainWindow(TRUE);
    OnEndPrinting(&dc, &info);
    dc.Detach();
    AfxMessageBox(kIdpFailedToStartPrint);
    m_bPrintDialog = TRUE;
    return;
  }
  bool failed = false;
  for (UINT page : docscope::print::PagesInPrintOrder(info.GetFromPage(), info.GetToPage(), info.GetMinPage(),
                                                      info.GetMaxPage())) {
    info.m_nCurPage = page;
    OnPrepareDC(&dc, &info);
    if (!info.m_bContinuePrinting) break;
    info.m_rectDraw = CRect(0, 0, GetDeviceCaps(dc.m_hDC, HORZRES), GetDeviceCaps(dc.m_hDC, VERTRES));
    if (StartPage(dc.m_hDC) <= 0) {
      failed = true;
      break;
    }
    OnPrepareDC(&dc, &info);
    OnPrint(&dc, &info);
    if (EndPage(dc.m_hDC) <= 0) {
      failed = true;
      break;
    }
  }
  if (failed) AbortDoc(dc.m_hDC);
  else EndDoc(dc.m_hDC);
  EnableMainWindow(TRUE);
  OnEndPrinting(&dc, &info);
  dc.Detach();
  m_bPrintDialog = TRUE;
}

void CViewrView::OnReturnToSendFax() {
  CViewrApp* app = ViewrApp();
  if (!app || app->m_nStartMode != docscope::kStartFaxPreview || !app->m_pMainWnd) return;
  // The main window closes the preview, and with it the program.
  app->m_pMainWnd->PostMessage(WM_CLOSE);
}

void CViewrView::OnUpdateFilePrint(CCmdUI* ui) {
  CViewrApp* app = ViewrApp();
  ui->Enable(app && app->m_nStartMode != docscope::kStartFaxPreview && !app->m_bAdjustDialogOpen);
}
