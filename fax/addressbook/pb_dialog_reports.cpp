// The phone book window's "Print Book..." menu: the report chosen, its
// printer asked for, and the report printed from the list's rows.
#include "fax/addressbook/pb_dialog.h"
#include "fax/addressbook/pb_print_dialog.h"
#include "fax/addressbook/pb_reports.h"
#include "fax/addressbook/phonebook_state.h"

namespace dialcard {
namespace {

constexpr DWORD kReportPrintFlags = 0x40108;  // a DC returned, the devmode's copies, no page numbers
constexpr DWORD kNoSelection = 0x4;

}  // namespace

void CPhoneBookDialog::OnPrintBook() { ShowPopupMenu(GetDlgItem(kIdPrintBook), kReportMenu, 0); }

void CPhoneBookDialog::OnReportCommand(UINT command) {
  TakeFieldValues();
  DWORD flags = kReportPrintFlags | (command == kCmdDetailList ? 0 : kNoSelection);
  CPBPrintDialog ask(command, FALSE, flags, this);
  if (ask.DoModal() != IDOK) return;
  ReportPrinter printer;
  printer.device = static_cast<const char*>(ask.GetDeviceName());
  printer.driver = static_cast<const char*>(ask.GetDriverName());
  printer.port = static_cast<const char*>(ask.GetPortName());
  printer.devmode = ask.m_pd.hDevMode;
  printer.dc = ask.GetPrinterDC() ? ask.GetPrinterDC() : ask.CreatePrinterDC();
  std::vector<ReportRow> rows;
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    bool selected = (m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    rows.push_back({m_list.EntryAt(row), selected});
  }
  PrintPhoneBookReport(command, rows, ask.PrintSelection() != FALSE, ThePhoneBook().speed_dial, printer, m_hWnd);
  if (printer.dc) DeleteDC(printer.dc);
  ShowFieldValues();
}

LRESULT CPhoneBookDialog::OnReportStatus(WPARAM wparam, LPARAM lparam) {
  OnReportProgress(wparam, lparam);
  return 0;
}

}  // namespace dialcard
