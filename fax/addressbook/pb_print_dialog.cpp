// The phone book reports' print dialog.
#include "fax/addressbook/pb_print_dialog.h"

#include "fax/addressbook/pb_icons.h"
#include "fax/addressbook/pb_messages.h"
#include "fax/addressbook/pb_strings.h"

namespace dialcard {

// Gives the standard print dialog the report's caption and the big icon. The constructor stores
// the object in the dialog's custom data, and the static hook takes it back from there at
// WM_INITDIALOG and calls OnInitDialog. A command without a caption ID, or an ID without text,
// leaves the standard caption.
UINT ReportCaptionId(UINT command) {
  switch (command) {
    case kCmdPrintQuickReference: return kStrPrintQuickReference;
    case kCmdPrintSummaryList: return kStrPrintSummaryList;
    case kCmdPrintDetailList: return kStrPrintDetailList;
    case kCmdPrintSpeedDialSummary: return kStrPrintSpeedDialSummary;
    default: return 0;
  }
}

CPBPrintDialog::CPBPrintDialog(UINT report_command, BOOL print_setup_only, DWORD flags, CWnd* parent)
    : CPrintDialog(print_setup_only, flags, parent), m_nReportCommand(report_command) {
  // Added to the caller's flags, not put in their place; without it the dialog ignores
  // lpfnPrintHook.
  m_pd.Flags |= PD_ENABLEPRINTHOOK;
  m_pd.lpfnPrintHook = PrintHook;
  m_pd.lCustData = reinterpret_cast<LPARAM>(this);
}

// WM_INITDIALOG carries the record, whose custom data is the object.
UINT_PTR CPBPrintDialog::PrintHook(HWND dialog, UINT message, WPARAM, LPARAM lparam) {
  if (message != WM_INITDIALOG || !lparam) return 0;
  auto* record = reinterpret_cast<const PRINTDLG*>(lparam);
  auto* self = reinterpret_cast<CPBPrintDialog*>(record->lCustData);
  if (self) self->OnInitDialog(dialog);
  return 0;
}

BOOL CPBPrintDialog::OnInitDialog(HWND dialog) {
  if (UINT caption = ReportCaptionId(m_nReportCommand)) {
    std::string text = PbString(caption);
    if (!text.empty()) SetWindowText(dialog, text.c_str());
  }
  SetBigIcon(dialog);
  return TRUE;
}

}  // namespace dialcard
