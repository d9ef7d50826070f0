// CPrintDialog over PrintDlg: the record in m_pd, the printer the person
// chose (its names from hDevNames, its settings from hDevMode) and the range,
// copies and collation read back after DoModal. The blocks are the dialog's
// own and are freed with it, unless the application keeps them as its printer.
#pragma once

#include "platform/dialog/print_dialog.h"
#include "platform/framework/cstring.h"
#include "platform/framework/framework_export.h"
#include "platform/framework/wnd.h"
#include "platform/gdi/printing.h"

class FRAMEWORK_API CPrintDialog : public CObject {
 public:
  explicit CPrintDialog(BOOL print_setup_only,
                        DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                      PD_NOSELECTION,
                        CWnd* parent = nullptr);
  ~CPrintDialog() override;
  CPrintDialog(const CPrintDialog&) = delete;
  CPrintDialog& operator=(const CPrintDialog&) = delete;

  // IDOK or IDCANCEL (also when the dialog failed: CommDlgExtendedError says why).
  virtual int DoModal();
  // The default printer's blocks without asking; FALSE when there is none.
  BOOL GetDefaults();

  CString GetDeviceName() const;
  CString GetDriverName() const;
  CString GetPortName() const;
  // The devmode of hDevMode, locked for as long as the dialog lives.
  LPDEVMODEA GetDevMode() const;
  // A DC for the chosen printer and its settings; the caller deletes it.
  HDC CreatePrinterDC();
  HDC GetPrinterDC() const { return m_pd.hDC; }
  int GetCopies() const;
  BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }
  BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
  BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
  BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
  int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
  int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }

  PRINTDLG m_pd;

 private:
  CString Name(int which) const;
  void FreeBlocks();
};
