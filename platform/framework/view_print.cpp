// A view's printing: the direct print command (the command line's printer
// or the default one, no dialog), the document's title as the job's name,
// a page at a time through OnPrepareDC and OnPrint; a job that fails is
// aborted and said.
#include "platform/framework/afxres.h"
#include "platform/framework/command_line.h"
#include "platform/framework/module_state.h"
#include "platform/framework/print_info.h"
#include "platform/framework/view.h"
#include "platform/gdi/printing.h"
#include "platform/kernel/message_box.h"
#include "platform/print/winspool.h"

BOOL CView::OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }

BOOL CView::DoPreparePrinting(CPrintInfo* info) {
  CString name = info->m_strPrinterName;
  if (name.IsEmpty()) {
    char buffer[260] = {};
    DWORD size = sizeof buffer;
    if (!GetDefaultPrinterA(buffer, &size)) {
      AfxMessageBox("No printers are installed. Use the Control Panel to install and select a printer.",
                    MB_OK | MB_ICONEXCLAMATION);
      return FALSE;
    }
    name = buffer;
  }
  info->m_hPrinterDC = CreateDC("WINSPOOL", name, nullptr, nullptr);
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

void CView::OnFilePrintDirect() {
  CPrintInfo info;
  info.m_bDirect = TRUE;
  CWinApp* app = AfxGetApp();
  if (app && app->m_pCmdInfo && app->m_pCmdInfo->m_nShellCommand == CCommandLineInfo::FilePrintTo)
    info.m_strPrinterName = app->m_pCmdInfo->m_strPrinterName;
  if (!OnPreparePrinting(&info)) return;
  CDC dc(info.m_hPrinterDC);
  OnBeginPrinting(&dc, &info);
  CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
  DOCINFOA doc{sizeof(DOCINFOA), title, nullptr, nullptr, 0};
  bool failed = StartDocA(dc.m_hDC, &doc) <= 0;
  info.m_rectDraw = CRect(0, 0, GetDeviceCaps(dc.m_hDC, HORZRES), GetDeviceCaps(dc.m_hDC, VERTRES));
  for (info.m_nCurPage = info.GetMinPage(); !failed && info.m_nCurPage <= info.GetMaxPage(); ++info.m_nCurPage) {
    OnPrepareDC(&dc, &info);
    if (!info.m_bContinuePrinting) break;
    if (StartPage(dc.m_hDC) <= 0) {
      failed = true;
      break;
    }
    OnPrint(&dc, &info);
    if (EndPage(dc.m_hDC) <= 0) failed = true;
  }
  if (failed) {
    AbortDoc(dc.m_hDC);
    AfxMessageBox("The document could not be printed.", MB_OK | MB_ICONEXCLAMATION);
  } else {
    EndDoc(dc.m_hDC);
  }
  OnEndPrinting(&dc, &info);
  DeleteDC(dc.m_hDC);
}
