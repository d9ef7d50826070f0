// The list page: its list made in the placeholder's place, activation and
// refill from the log, the buttons that follow the selection.
#include "fax/control/faxjournal/pages/fax_log_page.h"

#include <algorithm>

#include "devgate/devgate.h"
#include "fax/control/faxjournal/pages/fax_log_cells.h"
#include "fax/control/faxjournal/pages/fax_log_page_ids.h"
#include "uikit/alertbox/alertbox.h"
#include "uikit/widgetlib/macro_string.h"

using namespace faxjournal;

namespace {

const tagNEBROLinkMapEntry kPageLinks[] = {{7758, 6326}, {7760, 6328}, {7752, 6332}, {7759, 6336},
                                          {7788, 6320}, {7762, 6330}, {7761, 6334}, {7787, 6322},
                                          {7786, 6324}, {7773, 6338}, {0, 0}};

// Heading, width kind 2 (percent of the width less the scroll bar), width,
// left, column kind.
const tagCOLUMN_INFO kPendingColumns[] = {{kStrDate, 2, 22, LVCFMT_LEFT, kKindDate},
                                          {kStrName, 2, 26, LVCFMT_LEFT, kKindName},
                                          {kStrFaxNumber, 2, 22, LVCFMT_LEFT, kKindFaxNumber},
                                          {kStrPages, 2, 10, LVCFMT_LEFT, kKindPages},
                                          {kStrStatus, 2, 20, LVCFMT_LEFT, kKindStatus}};
const tagCOLUMN_INFO kSentColumns[] = {{kStrDate, 2, 20, LVCFMT_LEFT, kKindDate},
                                       {kStrDuration, 2, 10, LVCFMT_LEFT, kKindDuration},
                                       {kStrName, 2, 20, LVCFMT_LEFT, kKindName},
                                       {kStrFaxNumber, 2, 20, LVCFMT_LEFT, kKindFaxNumber},
                                       {kStrPages, 2, 10, LVCFMT_LEFT, kKindPages},
                                       {kStrStatus, 2, 20, LVCFMT_LEFT, kKindStatus}};
const tagCOLUMN_INFO kReceivedColumns[] = {{kStrDate, 2, 23, LVCFMT_LEFT, kKindDate},
                                           {kStrDuration, 2, 15, LVCFMT_LEFT, kKindDuration},
                                           {kStrStationId, 2, 24, LVCFMT_LEFT, kKindStationId},
                                           {kStrPages, 2, 15, LVCFMT_LEFT, kKindPages},
                                           {kStrStatus, 2, 23, LVCFMT_LEFT, kKindStatus}};

std::function<void(int)>& RefillReadHook() {
  static std::function<void(int)> hook;
  return hook;
}

constexpr UINT kPendingSelectionButtons[] = {kViewFaxButton, kPrintFaxButton, kCancelFaxButton, kRescheduleButton};
constexpr UINT kSentSelectionButtons[] = {kViewFaxButton, kPrintFaxButton, kDeleteFaxButton};
constexpr UINT kReceivedSelectionButtons[] = {kViewFaxButton, kPrintFaxButton, kDeleteFaxButton, kBlockFaxButton};

constexpr char kSupportClientName[] = "Fax Log";
constexpr DWORD kSupportClientFlags = 4;
constexpr WORD kInfoBlockedNumbers = 6;

UINT ListIdOf(WORD view) {
  switch (view) {
    case kFCLogViewPending: return kPendingList;
    case kFCLogViewSent: return kSentList;
    default: return kReceivedList;
  }
}


// The main window disabled and the wait cursor up while a refill runs.
class BusyScope {
 public:
  explicit BusyScope(CCmdTarget& target) : target_(target) {
    CWinApp* app = AfxGetApp();
    main_ = app ? app->m_pMainWnd : nullptr;
    if (main_ && main_->m_hWnd) main_->EnableWindow(FALSE);
    target_.BeginWaitCursor();
  }
  ~BusyScope() {
    target_.EndWaitCursor();
    if (main_ && main_->m_hWnd) main_->EnableWindow(TRUE);
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  CCmdTarget& target_;
  CWnd* main_;
};

}  // namespace

// Whether the device keeps blocked numbers, asked through a client of its own.
bool DeviceBlocksNumbers() {
  VdiClient client = vdiRegisterClient(kSupportClientName, kSupportClientFlags);
  if (!client) return false;
  LONG blocked = static_cast<LONG>(vdiDevGetInfo(client, kInfoBlockedNumbers));
  vdiUnregisterClient(client);
  return blocked > 0;
}

BEGIN_MESSAGE_MAP(CFaxLogPage, CVornePropertyPage)
  ON_BN_CLICKED(kBlockFaxButton, OnBlockFax)
  ON_BN_CLICKED(kViewFaxButton, OnViewFax)
  ON_BN_CLICKED(kDeleteFaxButton, OnDeleteFax)
  ON_BN_CLICKED(kPrintFaxButton, OnPrintFax)
  ON_BN_CLICKED(kPrintLogButton, OnPrintLog)
  ON_BN_CLICKED(kRescheduleButton, OnRescheduleFax)
  ON_BN_CLICKED(kCancelFaxButton, OnCancelFax)
  ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
  ON_MESSAGE(kPrintStatusNotice, OnPrintStatusNotice)
END_MESSAGE_MAP()

CFaxLogPage::CFaxLogPage(UINT template_id, WORD view, DWORD device_id, DWORD help_link_id)
    : CVornePropertyPage(template_id, device_id, help_link_id, kPageLinks, nullptr, FALSE),
      m_wView(view),
      m_nListID(ListIdOf(view)) {}

CFaxLogPage::~CFaxLogPage() = default;

void CFaxLogPage::SetLogClient(FCLogClient* client) {
  m_pClient = client;
  m_List.SetLogClient(client, m_wView);
}

void CFaxLogPage::RefreshIfActive() {
  if (m_hWnd && m_bActive) Refill();
}

BOOL CFaxLogPage::OnInitDialog() {
  // The list takes the placeholder's rectangle, control ID and place in the
  // tab order.
  HWND placeholder = ::GetDlgItem(m_hWnd, static_cast<int>(m_nListID));
  RECT rect{};
  HWND before{};
  if (placeholder) {
    ::GetWindowRect(placeholder, &rect);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ::ScreenToClient(m_hWnd, &corners[0]);
    ::ScreenToClient(m_hWnd, &corners[1]);
    rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    before = ::GetWindow(placeholder, GW_HWNDPREV);
    ::DestroyWindow(placeholder);
  }
  DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHAREIMAGELISTS | LVS_OWNERDRAWFIXED;
  if (m_List.Create(style, rect, this, m_nListID) && before)
    ::SetWindowPos(m_List.m_hWnd, before, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);
  CVornePropertyPage::OnInitDialog();
  switch (m_wView) {
    case kFCLogViewPending: m_List.InitializeColumns(std::size(kPendingColumns), kPendingColumns); break;
    case kFCLogViewSent: m_List.InitializeColumns(std::size(kSentColumns), kSentColumns); break;
    default: m_List.InitializeColumns(std::size(kReceivedColumns), kReceivedColumns); break;
  }
  if (m_wView == kFCLogViewReceived)
    ::ShowWindow(::GetDlgItem(m_hWnd, kBlockFaxButton), DeviceBlocksNumbers() ? SW_SHOW : SW_HIDE);
  return TRUE;
}

BOOL CFaxLogPage::OnSetActive() {
  m_bActive = TRUE;
  Refill();
  return CVornePropertyPage::OnSetActive();
}

BOOL CFaxLogPage::OnKillActive() {
  m_bActive = FALSE;
  if (m_List.m_hWnd) m_List.DeleteAllItems();
  return CVornePropertyPage::OnKillActive();
}

void SetRefillReadHookForTest(std::function<void(int reads)> hook) { RefillReadHook() = std::move(hook); }

void CFaxLogPage::Refill() {
  if (!m_List.m_hWnd) return;
  BusyScope busy(*this);
  FCLogEntry entry{};
  m_List.DeleteAllItems();
  m_List.SetLogClient(m_pClient, m_wView);
  if (m_pClient && FCLogReset(m_pClient, m_wView, 0, 0) == 0) {
    bool restarted = false;
    for (int reads = 1;; ++reads) {
      WORD count = 0;
      LONG got = FCLogGetEntries(m_pClient, m_wView, &entry, 1, &count);
      if (RefillReadHook()) RefillReadHook()(reads);
      if (got == kFCLogChanged && !restarted) {
        // The log changed under the walk: start it again from the first
        // entry with an empty list, so no entry is listed twice.
        restarted = true;
        m_List.DeleteAllItems();
        if (FCLogReset(m_pClient, m_wView, 0, 0) != 0) break;
        continue;
      }
      if (got != 0) break;
      if (count > 0 && m_List.AddEntry(static_cast<DWORD>(entry.record_number), 0) < 0) break;
    }
  }
  int items = m_List.GetItemCount();
  int index = m_lNextSelection == -1 || items == 0 ? -1 : m_List.FindEntry(static_cast<DWORD>(m_lNextSelection));
  if (index < 0) {
    EnableSelectionButtons(FALSE);
  } else {
    index = std::min(index, items - 1);
    m_List.SetSel(index, TRUE);
    m_List.EnsureVisible(index, FALSE);
    EnableSelectionButtons(TRUE);
  }
  if (items > 0) ::EnableWindow(::GetDlgItem(m_hWnd, kPrintLogButton), TRUE);
}

void CFaxLogPage::EnableSelectionButtons(BOOL enable) {
  auto apply = [&](const auto& buttons) {
    for (UINT id : buttons) ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(id)), enable);
  };
  switch (m_wView) {
    case kFCLogViewPending: apply(kPendingSelectionButtons); break;
    case kFCLogViewSent: apply(kSentSelectionButtons); break;
    default: apply(kReceivedSelectionButtons); break;
  }
}

void CFaxLogPage::OnSelectionChanged() {
  UINT selected = m_List.GetSelectedCount();
  if (selected > 1) {
    EnableSelectionButtons(FALSE);
    UINT several = m_wView == kFCLogViewPending ? kCancelFaxButton : kDeleteFaxButton;
    ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(several)), TRUE);
  } else if (selected == 1) {
    int index = m_List.GetNextItem(-1, LVNI_SELECTED);
    if (index >= 0) m_lNextSelection = static_cast<LONG>(m_List.GetEntryData(index));
    EnableSelectionButtons(TRUE);
  }
}

BOOL CFaxLogPage::OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lparam);
  if (header && header->idFrom == m_nListID) {
    if (header->code == kListSelChange) {
      OnSelectionChanged();
      if (result) *result = 0;
      return TRUE;
    }
    if (header->code == NM_DBLCLK) {
      OnViewFax();
      if (result) *result = 0;
      return TRUE;
    }
  }
  return CVornePropertyPage::OnNotify(wparam, lparam, result);
}

LONG CFaxLogPage::GetEntry(DWORD entry_id, FCLogEntry& entry) {
  if (!m_pClient) return kFCLogNoClient;
  return ReadLogEntry(m_pClient, m_wView, entry_id, entry);
}

std::vector<int> CFaxLogPage::SelectedItems() {
  std::vector<int> items;
  if (!m_List.m_hWnd) return items;
  for (int i = m_List.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_List.GetNextItem(i, LVNI_SELECTED))
    items.push_back(i);
  return items;
}

void CFaxLogPage::RememberNextSelection(int index) {
  int items = m_List.GetItemCount();
  if (items <= 1) {
    m_lNextSelection = -1;
    return;
  }
  int next = index + 1 < items ? index + 1 : index - 1;
  m_lNextSelection = static_cast<LONG>(m_List.GetEntryData(next));
}

int CFaxLogPage::ShowBox(DWORD code, UINT text_id, UINT type) {
  CMacroString text, caption;
  text.LoadString(text_id);
  caption.LoadString(kStrCaption);
  return VorneMessageBox(m_hWnd, code, m_dwDeviceID, 0, HMODULE{}, text, caption, type);
}
