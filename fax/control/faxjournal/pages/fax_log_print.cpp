// The printed log of a list page: the print dialog, the "Printing Log" box
// whose Cancel aborts the document, and the report of the page's rows (or
// its selection) through the report library.
#include <cstdio>

#include "devgate/devgate_utils.h"
#include "fax/control/faxjournal/pages/fax_log_cells.h"
#include "fax/control/faxjournal/pages/fax_log_page.h"
#include "fax/control/faxjournal/pages/fax_log_page_ids.h"
#include "fax/control/faxjournal/pages/fax_log_print.h"
#include "fax/reportjob/report_job.h"
#include "fax/reportjob/tab_text.h"
#include "foundation/modelbase/modelbase.h"
#include "uikit/alertbox/alertbox.h"
#include "uikit/widgetlib/macro_string.h"

using namespace faxjournal;

namespace {

constexpr DWORD kStatusOneButton = 14;
constexpr DWORD kStatusPicture = 7;
// The two notice codes that OnPrintStatusNotice takes as a wish to stop; a notice with another
// code closes the box without setting the abort flag.
constexpr int kCancelPressed = 2;
constexpr int kButtonPressed = 11;
constexpr WORD kTitleBlock = 15;
constexpr WORD kListBlock = 14;
constexpr int kBlockLines = 10;
constexpr int kFontPoints = 10;
constexpr WORD kMacroFlags = 0x3C00;
constexpr SHORT kIniPathRoom = 280;

// The box of the report in progress, which the abort procedure serves.
HWND g_status_box{};

// String IDs of one view's report. LayoutOf fills the fields by position, so their order must
// match its lists. Rows and heading have separate tab strings because each table is measured in
// its own font.
struct ReportLayout {
  UINT title, heading, row_tabs, heading_tabs;
};

ReportLayout LayoutOf(WORD view) {
  switch (view) {
    case kFCLogViewPending:
      return {kStrPendingTitle, kStrPendingHeading, kStrPendingRowTabs, kStrPendingHeadingTabs};
    case kFCLogViewSent: return {kStrSentTitle, kStrSentHeading, kStrSentRowTabs, kStrSentHeadingTabs};
    // A view that is neither pending nor sent prints as received. ReportRows makes the same
    // choice, and the two must agree, since the cells are laid out by these tab strings.
    default: return {kStrReceivedTitle, kStrReceivedHeading, kStrReceivedRowTabs, kStrReceivedHeadingTabs};
  }
}

std::string Text(UINT id, WORD flags = 0) {
  CMacroString text;
  if (flags) {
    text.LoadStringEx(id, 0, flags);
  } else {
    text.LoadString(id);
  }
  // Copied into a std::string because the macro string ends with this call.
  return static_cast<LPCSTR>(text);
}

// The user name of the product INI's "Setup" section.
std::string UserName(DWORD device) {
  // Both buffers start empty, so a missing INI path or key gives an empty user name rather than a
  // failed report.
  char ini[kIniPathRoom + 1] = "", name[kIniPathRoom + 1] = "";
  GetRegStringEx(kRegModelEnv, GetModelIDFromDevID(static_cast<LONG>(device)), "ProdIniFile", ini, kIniPathRoom,
                 0x800);
  if (ini[0]) GetPrivateProfileString("Setup", "UserName", "", name, sizeof name, ini);
  return name;
}

HFONT ReportFont(HDC info, bool bold) {
  // A negative height asks for the character height without internal leading. Points become device
  // units at 72 to the inch: 10 points at 600 dpi give -(6000 / 72) = -83. The caller owns the
  // font and must delete it.
  int height = -(kFontPoints * GetDeviceCaps(info, LOGPIXELSY) / 72);
  return CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0,
                     FF_SWISS, "Arial");
}

std::string TabRow(std::initializer_list<std::string> cells) {
  std::string row;
  // The TAB comes before each cell, the first included, so that an empty cell still takes its
  // column: "a", "", "b" gives "\ta\t\tb".
  for (const std::string& cell : cells) row += "\t" + cell;
  return row;
}

// A line of the block; a second one when the first went back to the top of
// a new page.
int TakeLine(ReportJob* job, int& last_y) {
  int y = AllocJobLines(job, 1);
  // A y smaller than the last one shows that the block wrapped to a new page. The caller starts
  // last_y at 0, so the first row is not taken for a wrap.
  if (y < last_y) y = AllocJobLines(job, 1);
  last_y = y;
  return y;
}

}  // namespace

namespace faxjournal {

// GDI calls this during printing. PrintReport has disabled the page and does not return to the
// main loop meanwhile, so a click on Cancel is only handled through this pump.
BOOL PrintAbortProc(HDC, int) {
  MSG message{};
  while (!ReportAborted() && PeekMessage(&message, HWND{}, 0, 0, PM_REMOVE)) {
    // The box is tested again for each message, because a message dispatched here can run
    // OnPrintStatusNotice, which destroys the box and clears the handle.
    if (g_status_box && IsDialogMessage(g_status_box, &message)) continue;
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
  // TRUE even after Cancel: the abort travels through the report library's flag, which ends the
  // row loop and makes PrintReport call AbortDoc.
  return TRUE;
}

// Both lines of a pending or sent entry have the same number of cells, so one tab table serves
// them. The first leaves the name's cell empty and the second fills only that one.
std::vector<std::string> ReportRows(WORD view, const std::function<std::string(int kind)>& cell) {
  switch (view) {
    case kFCLogViewPending:
      return {TabRow({cell(kKindDate), "", cell(kKindFaxNumber), cell(kKindPages), cell(kKindStatus)}),
              TabRow({"", cell(kKindName), "", "", ""})};
    case kFCLogViewSent:
      return {TabRow({cell(kKindDate), cell(kKindDuration), "", cell(kKindFaxNumber), cell(kKindPages),
                      cell(kKindStatus)}),
              TabRow({"", "", cell(kKindName), "", "", ""})};
    default:
      return {TabRow({cell(kKindDate), cell(kKindDuration), cell(kKindStationId), cell(kKindPages),
                      cell(kKindStatus)})};
  }
}

// The clipped name column of the pending and sent rows ends after this
// column of the row table.
int NameClipColumn(WORD view) { return view == kFCLogViewPending ? 3 : 4; }

}  // namespace faxjournal

// Owns the printer DC that PD_RETURNDC yields and deletes it on both ways out once the dialog
// ended with OK. A selection print takes the selected rows, otherwise the whole list goes in its
// row order.
void CFaxLogPage::OnPrintLog() {
  CPrintDialog dialog(FALSE, PD_RETURNDC | PD_NOPAGENUMS | PD_USEDEVMODECOPIES, this);
  if (dialog.DoModal() != IDOK) return;
  HDC printer = dialog.m_pd.hDC;
  dialog.m_pd.hDC = HDC{};
  if (!dialog.m_pd.hDevMode || !printer) {
    if (printer) DeleteDC(printer);
    return;
  }
  std::vector<int> items;
  if (dialog.PrintSelection()) {
    items = SelectedItems();
  } else {
    for (int i = 0; i < m_List.GetItemCount(); ++i) items.push_back(i);
  }
  PrintReport(dialog, printer, items);
  DeleteDC(printer);
}

// Shows the box, disables the page, starts the document, runs one report job in it and then undoes
// all of this in the shared tail. The strings are locals because the box parameters and the
// document info hold bare pointers to them.
void CFaxLogPage::PrintReport(CPrintDialog& dialog, HDC printer, const std::vector<int>& items) {
  ReportLayout layout = LayoutOf(m_wView);
  std::string title = Text(layout.title), product = Text(kStrProductName, kMacroFlags);
  std::string user = UserName(m_dwDeviceID);
  std::string caption = Text(kStrPrintingLog), cancel = Text(kStrCancelButton);

  // Cleared before the box exists, or a Cancel from an earlier print would stop this one at once.
  SetReportAbort(false);
  VORNEMSGBOXPARAMS params{};
  params.cbSize = kVorneMsgBoxParamsSize;
  params.hwndOwner = m_hWnd;
  params.dwType = kStatusOneButton;
  params.dwDeviceID = m_dwDeviceID;
  params.dwPicture = kStatusPicture;
  params.lpszText = title.c_str();
  params.lpszHeadline = caption.c_str();
  params.lpszButton[0] = cancel.c_str();
  params.hwndNotify = m_hWnd;
  params.uNotifyMsg = kPrintStatusNotice;
  m_hPrintStatus = VorneStatusDialogIndirect(&params);
  g_status_box = m_hPrintStatus;
  // Without a box there is no Cancel, so nothing prints. The page is not yet disabled here, so
  // there is nothing to undo.
  if (!m_hPrintStatus) return;
  EnableWindow(FALSE);
  SetAbortProc(printer, PrintAbortProc);
  DOCINFOA document{sizeof(DOCINFOA), title.c_str(), nullptr, "EMF", 0};
  if (StartDocA(printer, &document) > 0) {
    HMODULE resources = AfxGetResourceHandle();
    SetResModule(resources);
    SetReportResourceModule(resources);
    InitIntlDateTimeStd(resources, kDayNamesBase);
    SetReportLibraryWord(kReportStringBase);
    CString device = dialog.GetDeviceName(), driver = dialog.GetDriverName(), port = dialog.GetPortName();
    int id = CreateJob(0, device, driver, port, product.c_str(), user.c_str(), dialog.m_pd.hDevMode, printer,
                       HGLOBAL{}, kReportLogo);
    ReportJob* job = nullptr;
    // If no job comes about, the body is skipped, but the document already started is still closed
    // below.
    if (id && FindJob(id, &job) >= 0) {
      PrintReportBody(job, id, title, layout.heading, layout.row_tabs, layout.heading_tabs, items);
      EndJob(id);
      DeleteJob(id);
    }
    if (ReportAborted()) {
      AbortDoc(printer);
    } else {
      EndDoc(printer);
    }
  }
  // The page is enabled before the box goes, so that Windows can hand activation back to it. The
  // handle is tested because a notice handled during printing may already have destroyed the box.
  EnableWindow(TRUE);
  if (m_hPrintStatus) VorneStatusDialogDestroy(m_hPrintStatus);
  m_hPrintStatus = HWND{};
  g_status_box = HWND{};
}

void CFaxLogPage::PrintReportBody(ReportJob* job, int id, const std::string& title, UINT heading, UINT row_tabs,
                                  UINT heading_tabs, const std::vector<int>& items) {
  SetJobFlagWord(id, kJobPageHeader);
  RECT margins{0, 635, 0, 1905};  // hundredths of a millimetre
  SetJobDataPtr(id, &margins);
  NewJobPage(job);
  BeginJobBlock(job, kBlockLines, kTitleBlock, DrawTitleBlockHeader, const_cast<char*>(title.c_str()));
  EndJobBlock(job);
  JobListDescription list{};
  list.body_font = ReportFont(job->info, false);
  list.heading_font = ReportFont(job->info, true);
  // With no rows, as after printing an empty selection, the report is just its title block.
  if (!items.empty()) {
    // Each table measures in the font it is drawn in.
    SelectJobFont(job, list.heading_font);
    list.tabs = CreateJobTabTable(job->info, heading_tabs);
    // The body font stays selected after measuring, ready for the rows.
    SelectJobFont(job, list.body_font);
    HLOCAL rows = CreateJobTabTable(job->info, row_tabs);
    SetupJobColumns(job, &list, heading);
    BeginJobBlock(job, kBlockLines, kListBlock, DrawListBlockHeader, &list);
    int last_y = 0;
    for (int item : items) {
      // Leaving by break, not return, still frees the tables, ends the block and deletes the
      // fonts.
      if (ReportAborted()) break;
      int y = TakeLine(job, last_y);
      DWORD entry_id = m_List.GetEntryData(item);
      std::vector<std::string> lines =
          ReportRows(m_wView, [&](int kind) { return std::string(m_List.CellText(entry_id, kind)); });
      // Tested after TakeLine, so a row that is not recorded still uses up its line and the page
      // positions stay right.
      if (!job->recording) continue;
      DrawTabText(rows, job->recording, job->block.left, y, lines[0].c_str(), static_cast<int>(lines[0].size()));
      if (lines.size() > 1) {
        // The name is drawn at the same y as the first line, into the cell left empty there; the
        // clip keeps a long name from running on across the row.
        RECT clip{job->block.left, y, job->block.left + GetTabColumnsWidth(rows, job->info, NameClipColumn(m_wView)),
                  job->block.bottom};
        DrawTabTextEx(rows, job->recording, job->block.left, y, lines[1].c_str(), static_cast<int>(lines[1].size()),
                      &clip);
      }
    }
    FreeTabTable(rows);
    FreeTabTable(list.tabs);
    EndJobBlock(job);
  }
  DeleteObject(list.body_font);
  DeleteObject(list.heading_font);
}

// Usually runs inside PrintAbortProc's dispatch, in the middle of PrintReport. The flag is set
// only if the notice names the current box, so the comparison must come before the handles are
// cleared.
LRESULT CFaxLogPage::OnPrintStatusNotice(WPARAM wparam, LPARAM lparam) {
  if ((static_cast<int>(wparam) == kCancelPressed || static_cast<int>(wparam) == kButtonPressed) && m_hPrintStatus &&
      static_cast<std::uint32_t>(lparam) == m_hPrintStatus.Value())
    SetReportAbort(true);
  EnableWindow(TRUE);
  if (m_hPrintStatus) VorneStatusDialogDestroy(m_hPrintStatus);
  m_hPrintStatus = HWND{};
  g_status_box = HWND{};
  return 0;
}
