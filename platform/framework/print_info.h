// CPrintInfo: one print job of a view: direct (no dialog) or not, its print
// dialog (whose record holds the page range), the page being printed, the
// page's drawing rectangle, and whether printing goes on (a view that does
// not know its page count stops after the first page unless it says
// otherwise).
#pragma once

#include "platform/framework/cstring.h"
#include "platform/framework/framework_export.h"
#include "platform/framework/geometry.h"
#include "platform/framework/print_dialog.h"

class FRAMEWORK_API CPrintInfo {
 public:
  CPrintInfo();
  ~CPrintInfo();
  CPrintInfo(const CPrintInfo&) = delete;
  CPrintInfo& operator=(const CPrintInfo&) = delete;

  void SetMinPage(UINT page) { m_pPD->m_pd.nMinPage = static_cast<WORD>(page); }
  void SetMaxPage(UINT page) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(page); }
  UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
  UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
  UINT GetFromPage() const { return m_pPD->m_pd.nFromPage; }
  UINT GetToPage() const { return m_pPD->m_pd.nToPage; }

  BOOL m_bDirect = FALSE;
  BOOL m_bPreview = FALSE;
  BOOL m_bContinuePrinting = TRUE;
  UINT m_nCurPage = 1;
  CPrintDialog* m_pPD;  // owned: the job's print dialog, asked unless direct
  CRect m_rectDraw;
  // The printer a direct job prints on ("/pt"), else the application's.
  CString m_strPrinterName;
  HDC m_hPrinterDC = nullptr;  // made by DoPreparePrinting, deleted by the job
  LPVOID m_lpUserData = nullptr;  // the view's own, pointer-wide
  CString m_strPageDesc;          // a preview's page description
};
