// C_DuplexDlg: the modal prompt to turn the printed stack over (template
// 153 for binding along the short edge, 154 along the long edge), which
// comes to the foreground; continue (955) ends it with 1, cancel printing
// (919) and Escape with 2.
#pragma once

#include "printing/ui/drvsheet/sheet_dialog.h"

inline constexpr UINT kDuplexShortEdgeTemplate = 153;
inline constexpr UINT kDuplexLongEdgeTemplate = 154;

class C_DuplexDlg : public CSheetDialog {
 public:
  C_DuplexDlg(UINT templateId, CWnd* parent) : CSheetDialog(templateId, parent) {}
  BOOL OnInitDialog() override;

 protected:
  void OnContinue() { EndDialog(1); }
  void OnCancelPrinting() { EndDialog(2); }
  DECLARE_MESSAGE_MAP()
};
