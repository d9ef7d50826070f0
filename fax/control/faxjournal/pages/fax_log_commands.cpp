// The list page's commands on its selected entries: view and print through
// the viewer, delete, cancel, reschedule and block.
#include <cctype>
#include <cstring>
#include <new>

#include "devgate/devgate_utils.h"
#include "fax/control/faxjournal/pages/fax_log_page.h"
#include "fax/control/faxjournal/pages/fax_log_page_ids.h"
#include "fax/control/faxjournal/pages/fax_log_viewer.h"
#include "uikit/alertbox/alertbox.h"
#include "uikit/widgetlib/macro_string.h"

using namespace faxjournal;

namespace {

constexpr int kAnyPageClass = 0;

bool BlankText(const char* text, std::size_t room) {
  for (std::size_t i = 0; i < room && text[i]; ++i)
    if (!std::isspace(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

}  // namespace

void CFaxLogPage::StartViewer(bool print) {
  std::vector<int> selected = SelectedItems();
  if (selected.empty()) {
    MessageBeep(0);
    return;
  }
  DWORD id = m_List.GetEntryData(selected.front());
  FCLogEntry entry{};
  if (GetEntry(id, entry) != 0) return;
  if (entry.image_count == 0) {
    if (m_wView != kFCLogViewReceived || entry.device_sequence == -1) {
      ShowBox(kCodeNoData, kStrNoDataFile, MB_OK);
      return;
    }
    if (!UploadFromDevice(entry) || GetEntry(id, entry) != 0) return;
  }
  std::string directory = PageDirectory(entry);
  if (directory.empty() || CountPageFiles(directory.c_str(), kAnyPageClass) <= 0) {
    ShowBox(kCodeNoData, kStrNoDataFile, MB_OK);
    return;
  }
  std::string line;
  if (print) {
    line = PrintCommandLine(directory);
  } else {
    UINT title_id = m_wView == kFCLogViewReceived ? kStrReceivedFrom
                    : m_wView <= kFCLogViewSent   ? kStrSendTo
                                                  : kStrFaxView;
    CString format;
    bool loaded = format.LoadString(title_id) != 0;
    line = ViewCommandLine(directory, loaded ? ViewerTitle(static_cast<LPCSTR>(format), entry) : "", loaded,
                           ViewerArgumentRoom());
  }
  WinExecByKey(kViewerKey, line.c_str(), SW_SHOW);
}

void CFaxLogPage::OnViewFax() { StartViewer(false); }
void CFaxLogPage::OnPrintFax() { StartViewer(true); }

void CFaxLogPage::OnDeleteFax() {
  if (m_wView == kFCLogViewPending) return;
  std::vector<int> selected;
  try {
    selected = SelectedItems();
  } catch (const std::bad_alloc&) {
    ShowBox(kCodeMemoryFull, kStrMemoryFull, MB_OK);
    return;
  }
  if (selected.empty()) {
    MessageBeep(0);
    return;
  }
  // The first entry read decides for all: 0 not yet, else what goes.
  enum Decision { kUndecided, kEntries, kDataFilesOnly } decision = kUndecided;
  for (std::size_t n = 0; n < selected.size(); ++n) {
    DWORD id = m_List.GetEntryData(selected[n]);
    FCLogEntry entry{};
    if (GetEntry(id, entry) != 0) {
      ShowBox(kCodeDelete, kStrDeleteFailed, MB_OK);
      continue;
    }
    if (decision == kUndecided) {
      if (entry.image_count != 0) {
        int answer = ShowBox(kCodeDelete, kStrDeleteWithData, MB_YESNOCANCEL);
        if (answer != IDYES && answer != IDNO) return;
        decision = answer == IDYES ? kEntries : kDataFilesOnly;
      } else {
        if (ShowBox(kCodeDelete, kStrDeleteEntry, MB_YESNO) != IDYES) return;
        decision = kEntries;
      }
    }
    WORD keep = decision == kDataFilesOnly ? 1 : 0;
    if (FCLogDeleteEntry(m_pClient, m_wView, static_cast<LONG>(id), keep) != 0) {
      ShowBox(kCodeDelete, kStrDeleteFailed, MB_OK);
      continue;
    }
    if (keep) {
      GetEntry(id, entry);
    } else if (n + 1 == selected.size()) {
      RememberNextSelection(selected[n]);
    }
  }
}

void CFaxLogPage::OnCancelFax() {
  std::vector<int> selected = SelectedItems();
  if (m_wView != kFCLogViewPending || selected.empty()) {
    MessageBeep(0);
    return;
  }
  for (std::size_t n = 0; n < selected.size(); ++n) {
    DWORD id = m_List.GetEntryData(selected[n]);
    if (FCLogCancelPendingFax(0, id) == 0 && n + 1 == selected.size()) RememberNextSelection(selected[n]);
  }
}

void CFaxLogPage::OnRescheduleFax() {
  std::vector<int> selected = SelectedItems();
  if (m_wView != kFCLogViewPending || selected.empty()) {
    MessageBeep(0);
    return;
  }
  DWORD id = m_List.GetEntryData(selected.front());
  DWORD time = 0, chosen = 0;
  if (FCLogGetPendingFaxTime(0, id, &time) != 0) return;
  if (FCLogDisplayRescheduleDialog(0, m_hWnd, time, &chosen) != 0) return;
  FCLogReschedulePendingFax(0, id, chosen);
}

void CFaxLogPage::OnBlockFax() {
  std::vector<int> selected = SelectedItems();
  if (selected.empty()) {
    MessageBeep(0);
    return;
  }
  FCLogEntry entry{};
  if (GetEntry(m_List.GetEntryData(selected.front()), entry) != 0) return;
  if (BlankText(entry.station, sizeof entry.station)) {
    ShowBox(kCodeBlockInfo, kStrNoStationId, MB_OK);
    return;
  }
  std::string station(entry.station, strnlen(entry.station, sizeof entry.station));
  switch (FCLogAddToJunkFaxList(station.c_str())) {
    case 0: ShowBox(kCodeBlockInfo, kStrBlocked, MB_OK); break;
    case kFCLogListFull: ShowBox(kCodeBlockWarning, kStrBlockListFull, MB_OK); break;
    case kFCLogListed: ShowBox(kCodeBlockWarning, kStrAlreadyBlocked, MB_OK); break;
    default: ShowBox(kCodeBlockWarning, kStrBlockFailed, MB_OK); break;
  }
}
