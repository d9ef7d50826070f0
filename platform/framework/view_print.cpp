// A view's printing: through the print dialog (ID_FILE_PRINT: the printer,
// range and copies the person chooses; Cancel prints nothing) or direct (the
// command line's printer or the application's, no dialog); the document's
// title as the job's name, a page at a time through OnPrepareDC and OnPrint;
// a job that fails is aborted and said.
#include <algorithm>
#include <memory>

#include "platform/dialog/common_dialogs.h"
#include "platform/framework/afxres.h"
#include "platform/framework/command_line.h"
#include "platform/framework/module_state.h"
#include "platform/framework/print_info.h"
#include "platform/framework/print_preview.h"
#include "platform/framework/view.h"
#include "platform/gdi/printing.h"
#include "platform/kernel/message_box.h"
#include "platform/print/winspool.h"

namespace {

constexpr const char* kNoPrinters = "No printers are installed. Use the Control Panel to install and select a printer.";

}  // namespace

CPrintInfo::CPrintInfo() : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION)) {}

CPrintInfo::~CPrintInfo() {
  if (m_hPrinterDC) DeleteDC(m_hPrinterDC);
  delete m_pPD;
}

BOOL CView::OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }

BOOL CView::DoPreparePrinting(CPrintInfo* info) {
  CWinApp* app = AfxGetApp();
  PRINTDLG& pd = info->m_pPD->m_pd;
  CString name = info->m_strPrinterName;
  if (info->m_bDirect && !name.IsEmpty()) {
    info->m_hPrinterDC = CreateDC("WINSPOOL", name, nullptr, nullptr);
  } else if (info->m_bDirect || info->m_bPreview) {
    // A preview shows the pages on the application's printer, asking nothing.
    if (!app || !app->GetPrinterDeviceDefaults(&pd)) {
      AfxMessageBox(kNoPrinters, MB_OK | MB_ICONEXCLAMATION);
      return FALSE;
    }
    name = info->m_pPD->GetDeviceName();
    info->m_hPrinterDC = info->m_pPD->CreatePrinterDC();
  } else {
    pd.nFromPage = static_cast<WORD>(info->GetMinPage());
    pd.nToPage = static_cast<WORD>(info->GetMaxPage());
    if (!app || app->DoPrintDialog(info->m_pPD) != IDOK) {
      // Cancelled prints nothing; a dialog that could not open is said.
      DWORD error = CommDlgExtendedError();
      if (error == PDERR_NODEFAULTPRN || error == PDERR_NODEVICES) AfxMessageBox(kNoPrinters, MB_OK | MB_ICONEXCLAMATION);
      return FALSE;
    }
    if (!info->m_pPD->PrintRange()) {
      pd.nFromPage = static_cast<WORD>(info->GetMinPage());
      pd.nToPage = static_cast<WORD>(info->GetMaxPage());
    }
    name = info->m_pPD->GetDeviceName();
    info->m_hPrinterDC = info->m_pPD->CreatePrinterDC();
  }
  info->m_pPD->m_pd.hDC = nullptr;  // the job's DC is m_hPrinterDC, deleted once
  if (!info->m_hPrinterDC) {
    CString text;
    text.Format("The printer %s cannot be used. Check that it is installed.", static_cast<LPCSTR>(name));
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  info->m_strPrinterName = name;
  return TRUE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}
void CView::OnPrint(CDC* dc, CPrintInfo*) { OnDraw(dc); }

void CView::OnFilePrint() {
  CPrintInfo info;
  if (OnPreparePrinting(&info)) PrintPages(&info);
}

void CView::OnFilePrintDirect() {
  CPrintInfo info;
  info.m_bDirect = TRUE;
  CWinApp* app = AfxGetApp();
  if (app && app->m_pCmdInfo && app->m_pCmdInfo->m_nShellCommand == CCommandLineInfo::FilePrintTo)
    info.m_strPrinterName = app->m_pCmdInfo->m_strPrinterName;
  if (OnPreparePrinting(&info)) PrintPages(&info);
}

void CView::OnFilePrintPreview() {
  auto info = std::make_unique<CPrintInfo>();
  info->m_bPreview = TRUE;
  CWinApp* app = AfxGetApp();
  CWnd* frame = app ? app->m_pMainWnd : nullptr;
  if (!frame || CPreviewView::Current() || !OnPreparePrinting(info.get())) return;
  CPreviewView::Show(this, frame, std::move(info));
}

void CView::PrintPages(CPrintInfo* info) {
  CDC dc(info->m_hPrinterDC);
  OnBeginPrinting(&dc, info);
  CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
  DOCINFOA doc{sizeof(DOCINFOA), title, nullptr, nullptr, 0};
  bool failed = StartDocA(dc.m_hDC, &doc) <= 0;
  info->m_rectDraw = CRect(0, 0, GetDeviceCaps(dc.m_hDC, HORZRES), GetDeviceCaps(dc.m_hDC, VERTRES));
  // The range asked for, kept within the document's pages.
  UINT first = std::clamp(info->GetFromPage(), info->GetMinPage(), info->GetMaxPage());
  UINT last = std::clamp(info->GetToPage(), first, info->GetMaxPage());
  for (info->m_nCurPage = first; !failed && info->m_nCurPage <= last; ++info->m_nCurPage) {
    OnPrepareDC(&dc, info);
    if (!info->m_bContinuePrinting) break;
    if (StartPage(dc.m_hDC) <= 0) {
      failed = true;
      break;
    }
    OnPrint(&dc, info);
    if (EndPage(dc.m_hDC) <= 0) failed = true;
  }
  if (failed) {
    AbortDoc(dc.m_hDC);
    AfxMessageBox("The document could not be printed.", MB_OK | MB_ICONEXCLAMATION);
  } else {
    EndDoc(dc.m_hDC);
  }
  OnEndPrinting(&dc, info);
}
