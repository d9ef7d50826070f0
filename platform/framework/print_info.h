// CPrintInfo: one print job of a view: direct (no dialog) or not, the page
// range, the page being printed, the page's drawing rectangle, and whether
// printing goes on (a view that does not know its page count stops after
// the first page unless it says otherwise).
#pragma once

#include "platform/framework/cstring.h"
#include "platform/framework/framework_export.h"
#include "platform/framework/geometry.h"

class FRAMEWORK_API CPrintInfo {
 public:
  CPrintInfo() = default;
  void SetMinPage(UINT page) { min_page_ = page; }
  void SetMaxPage(UINT page) { max_page_ = page; }
  UINT GetMinPage() const { return min_page_; }
  UINT GetMaxPage() const { return max_page_; }
  UINT GetFromPage() const { return min_page_; }
  UINT GetToPage() const { return max_page_; }

  BOOL m_bDirect = FALSE;
  BOOL m_bPreview = FALSE;
  BOOL m_bContinuePrinting = TRUE;
  UINT m_nCurPage = 1;
  void* m_pPD = nullptr;  // the print dialog's record; none for direct printing
  CRect m_rectDraw;
  // The printer a direct job prints on ("/pt"), else the default printer.
  CString m_strPrinterName;
  HDC m_hPrinterDC;  // made by DoPreparePrinting

 private:
  UINT min_page_ = 1;
  UINT max_page_ = 0xFFFF;
};
