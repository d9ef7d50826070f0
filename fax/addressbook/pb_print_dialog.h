// CPBPrintDialog: the printer choice shown before one of the four phone book
// reports is printed. The standard print dialog, hooked so that it opens as
// a window captioned for the report (commands 35768-35771; others keep the
// standard caption).
#pragma once

#include "platform/framework/print_dialog.h"

namespace dialcard {

inline constexpr UINT kCmdPrintQuickReference = 35768;
inline constexpr UINT kCmdPrintSummaryList = 35769;
inline constexpr UINT kCmdPrintDetailList = 35770;
inline constexpr UINT kCmdPrintSpeedDialSummary = 35771;

// The caption's string for a report command, 0 for none.
UINT ReportCaptionId(UINT command);

class CPBPrintDialog : public CPrintDialog {
 public:
  CPBPrintDialog(UINT report_command, BOOL print_setup_only, DWORD flags, CWnd* parent);

  // Runs on the dialog's window once its controls are filled.
  virtual BOOL OnInitDialog(HWND dialog);

  UINT m_nReportCommand;

 private:
  static UINT_PTR PrintHook(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
};

}  // namespace dialcard
