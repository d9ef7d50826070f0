// Printing a phone book report: the progress box, the document on the
// chosen printer, the job and the report's body; and the abort procedure
// that keeps the progress box answering while pages print.
#include <algorithm>

#include "devgate/devgate_utils.h"
#include "fax/addressbook/dialcard_module.h"
#include "fax/addressbook/pb_messages.h"
#include "fax/addressbook/pb_report_layout.h"
#include "uikit/alertbox/alertbox.h"

namespace dialcard {

namespace {

// Runs one report from the menu command to the finished document. PrintPhoneBookReport looks the
// command up, opens the progress box, starts the document, makes a report job and has PrintBody
// fill it, then ends or aborts the document and puts the windows back. Meanwhile PrintAbortProc
// keeps messages moving, so a press on the box can reach OnReportProgress, which sets the report
// library's abort flag. The drawing loops and the end of the document read that flag; g_print
// holds just the two windows.
inline constexpr UINT kProgressMessage = 1425;
inline constexpr DWORD kProgressButtonSet = 14;
inline constexpr DWORD kProgressPicture = 7;

// The report in progress: its box and whether it was cancelled. One report
// prints at a time.
struct PrintState {
  // Empty when no box is open; whoever destroys the box must clear it, as both clean-up paths test
  // it first.
  HWND progress{};
  HWND dialog{};
} g_print;

struct ReportKind {
  UINT command;
  UINT title;
  UINT progress;
};
constexpr ReportKind kKinds[] = {
    {kCmdDetailList, kStrDetailTitle, 6403},
    {kCmdSummaryList, kStrSummaryTitle, 6404},
    {kCmdQuickReference, kStrQuickRefTitle, 6405},
    {kCmdSpeedDialSummary, kStrSpeedDialTitle, 6406},
};

// Empty when there is no ini file or no such entry; a longer name is cut to 280 bytes and the
// closing zero.
std::string UserName() {
  char ini[MAX_PATH] = {}, name[281] = {};
  if (GetProdIniFileName(ini, sizeof ini)) GetPrivateProfileString("Setup", "UserName", "", name, sizeof name, ini);
  return name;
}

HWND OpenProgressBox(HWND dialog, const std::string& text) {
  // Named strings, because params holds bare pointers into them until the box call returns.
  std::string caption = PbString(kStrPrintingCaption), cancel = PbString(kStrCancelButton);
  VORNEMSGBOXPARAMS params{};
  params.cbSize = kVorneMsgBoxParamsSize;
  params.hwndOwner = dialog;
  params.dwType = kProgressButtonSet;
  params.dwPicture = kProgressPicture;
  params.hModule = ResourceModule();
  params.lpszText = text.c_str();
  params.lpszHeadline = caption.c_str();
  params.lpszButton[0] = cancel.c_str();
  params.hwndNotify = dialog;
  params.uNotifyMsg = kProgressMessage;
  return VorneStatusDialogIndirect(&params);
}

// The speed-dial summary prints its own title block and the quick reference goes without one, so
// the title serves the two entry lists alone.
void PrintBody(ReportJob* job, UINT command, const std::string& title, const std::vector<PhoneBookEntry*>& entries,
               const SpeedDialTable& speed_dial) {
  switch (command) {
    case kCmdDetailList:
      PrintTitleBlock(job, title);
      PrintDetailList(job, entries);
      break;
    case kCmdSummaryList:
      PrintTitleBlock(job, title);
      PrintSummaryList(job, entries);
      break;
    case kCmdSpeedDialSummary: PrintSpeedDialSummary(job, speed_dial); break;
    case kCmdQuickReference: PrintQuickReference(job, speed_dial); break;
  }
}

}  // namespace

void CancelPhoneBookReport() { SetReportAbort(true); }
HWND ReportProgressBox() { return g_print.progress; }

int PrintPhoneBookReport(UINT command, const std::vector<ReportRow>& rows, bool selection_only,
                         const SpeedDialTable& speed_dial, const ReportPrinter& printer, HWND dialog) {
  const ReportKind* kind = nullptr;
  for (const ReportKind& k : kKinds)
    if (k.command == command) kind = &k;
  if (!kind || !printer.dc) return -1;
  // Rows without an entry are dropped. With one of three rows selected and selection_only set, the
  // detail list gets 1 entry and the summary list still 3.
  std::vector<PhoneBookEntry*> entries;
  for (const ReportRow& row : rows)
    if (row.entry && (!selection_only || command != kCmdDetailList || row.selected)) entries.push_back(row.entry);
  std::string title = PbString(kStrProductName), document = PbString(kind->title), subtitle = UserName();

  // Clears what an earlier cancelled report left, or the loops would stop at once; done before the
  // box opens so that no press on it is lost.
  SetReportAbort(false);
  g_print.dialog = dialog;
  g_print.progress = OpenProgressBox(dialog, PbString(kind->progress));
  if (!g_print.progress) return -1;
  if (dialog) EnableWindow(dialog, FALSE);
  // GDI wants the abort procedure in place before StartDoc.
  SetAbortProc(printer.dc, PrintAbortProc);
  DOCINFOA doc{sizeof(DOCINFOA), document.c_str(), nullptr, "EMF", 0};
  int result = -1;
  if (StartDocA(printer.dc, &doc) > 0) {
    SetReportResourceModule(ResourceModule());
    SetReportLibraryWord(kReportStringBase);
    InitIntlDateTime(ResourceModule(), kIntlNamesBase);
    int id = CreateJob(0, printer.device.c_str(), printer.driver.c_str(), printer.port.c_str(), title.c_str(),
                       subtitle.c_str(), printer.devmode, printer.dc, HGLOBAL{}, kReportLogo);
    ReportJob* job = nullptr;
    if (id && FindJob(id, &job) >= 0) {
      SetJobFlagWord(id, kJobPageHeader);
      // Left, top, right, bottom; set before NewJobPage so that the first page already has them.
      RECT margins{0, 635, 0, 1905};
      SetJobDataPtr(id, &margins);
      NewJobPage(job);
      PrintBody(job, command, document, entries, speed_dial);
      EndJob(id);
      DeleteJob(id);
    }
    // A cancelled body merely stops early, so its job is closed in the usual way and the document
    // is dropped here.
    if (ReportAborted()) {
      AbortDoc(printer.dc);
      result = 1;
    } else {
      EndDoc(printer.dc);
      result = 0;
    }
  }
  // The dialog is enabled before the box goes, since Windows would otherwise pass activation to
  // some other window.
  if (dialog) EnableWindow(dialog, TRUE);
  if (g_print.progress) VorneStatusDialogDestroy(g_print.progress);
  g_print = PrintState{};
  return result;
}

// The progress box's press: its button (11) or Cancel (2) stops the report.
bool OnReportProgress(WPARAM result, LPARAM box) {
  if ((result == IDCANCEL || result == 11) && g_print.progress &&
      static_cast<std::uint32_t>(box) == g_print.progress.Value())
    SetReportAbort(true);
  if (g_print.dialog) EnableWindow(g_print.dialog, TRUE);
  if (g_print.progress) VorneStatusDialogDestroy(g_print.progress);
  // Cleared so that PrintPhoneBookReport, still running below this call, does not destroy the box
  // a second time.
  g_print.progress = HWND{};
  return true;
}

}  // namespace dialcard

BOOL PrintAbortProc(HDC, int) {
  MSG message{};
  while (!ReportAborted() && PeekMessage(&message, HWND{}, 0, 0, PM_REMOVE)) {
    // Gives the box its keyboard handling; a message it has used must not be dispatched again.
    if (dialcard::g_print.progress && IsDialogMessage(dialcard::g_print.progress, &message)) continue;
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
  // A cancel travels by the abort flag and not by this answer.
  return TRUE;
}
