// The phone book's printed reports: the detail list, the summary list, the
// speed-dial summary and the speed-dial quick reference, printed through the
// report library onto a printer the user chose. The phone book dialog's
// "Print Book..." menu calls PrintPhoneBookReport with its list view's rows.
#pragma once

#include <string>
#include <vector>

#include "fax/addressbook/phonebook_state.h"
#include "fax/addressbook/dialcard.h"
#include "platform/windows.h"

namespace dialcard {

// Menu 3089's commands.
inline constexpr UINT kCmdQuickReference = 35768;
inline constexpr UINT kCmdSummaryList = 35769;
inline constexpr UINT kCmdDetailList = 35770;
inline constexpr UINT kCmdSpeedDialSummary = 35771;

// A row of the phone book's list view, in view order.
struct ReportRow {
  PhoneBookEntry* entry;
  bool selected;
};

// What the print dialog returned: the printer's names, its device mode
// (owned by the caller) and a device context on it.
struct ReportPrinter {
  std::string device, driver, port;
  HGLOBAL devmode{};
  HDC dc{};
};

// 0 when the report was printed; 1 when it was cancelled, -1 when the
// document could not start (no job is made then). `selection_only` is
// honoured by the detail list alone. `dialog` (or none) is disabled while
// printing.
int PrintPhoneBookReport(UINT command, const std::vector<ReportRow>& rows, bool selection_only,
                         const SpeedDialTable& speed_dial, const ReportPrinter& printer, HWND dialog);

// Cancels the report being printed.
void CancelPhoneBookReport();
// The progress box's message 1425 (result, box): its button (11) or Cancel
// (2) from the report's box cancels; the box closes either way.
bool OnReportProgress(WPARAM result, LPARAM box);
// The progress box of the report printing, or none.
HWND ReportProgressBox();

}  // namespace dialcard

// The printer's abort procedure while a report prints: dispatches waiting
// messages until the report is cancelled; always answers non-zero.
extern "C" DIALCARD_API BOOL PrintAbortProc(HDC dc, int error);
