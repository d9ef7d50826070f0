/*
 * Builds the sheet from its pages and turns events on shared objects into window messages that it
 * handles itself. OnInitDialog sets up in a fixed order: the shared objects and the log client
 * come first, since ChooseFirstPage reads both. The three list pages borrow the sheet's single log
 * client, which is handed out there and withdrawn in OnDestroy. Event handlers can run while a
 * modal box is open, which is why the new-fax notice has a flag and a shutdown request looks for
 * open boxes.
 */
#include "fax/control/faxjournal/fax_log_sheet.h"

#include <string>

#include "devgate/devgate_utils.h"
#include "fax/control/faxjournal/log_texts.h"
#include "fax/control/faxjournal/resource_ids.h"

namespace faxjournal {
namespace {

constexpr LPARAM kShutdownAsked = 1;

const tagNEBROLinkMapEntry kSheetLinks[] = {{static_cast<DWORD>(kViewFaxButton), 6326}, {0, 0}};

// One notice at a time in the program: a second new-fax event while it is
// shown only moves the sheet to the Received page.
bool notice_shown = false;

// A box owned by the sheet, or by a page or control inside it (whose
// top-level window the box belongs to, as owners are on Windows).
BOOL CALLBACK CloseOpenBox(HWND window, LPARAM sheet_value) {
  // The window handle travels through the callback's LPARAM as a number and is turned back into a
  // handle here; CloseOnRequest must pack it the same way.
  HWND sheet = HWND::FromValue(static_cast<DWORD>(sheet_value));
  HWND owner = ::GetParent(window);
  if (window != sheet && ::IsWindow(window) && ::IsWindowEnabled(window) && owner &&
      (owner == sheet || ::IsChild(sheet, owner)))
    ::SendMessage(window, WM_CLOSE, 0, 0);
  return TRUE;
}

bool HasDoubleByteLead(const char* text) {
  for (; *text; ++text)
    if (IsDBCSLeadByte(static_cast<BYTE>(*text))) return true;
  return false;
}

}  // namespace

BEGIN_MESSAGE_MAP(CFaxLogSheet, CVornePropertySheet)
  ON_MESSAGE(kLogChangedMessage, OnLogChanged)
  ON_MESSAGE(kNewFaxMessage, OnNewFax)
  ON_MESSAGE(kShutdownMessage, OnShutdown)
  ON_MESSAGE(WM_WININICHANGE, OnWinIniChange)
  ON_MESSAGE(WM_QUERYDRAGICON, OnQueryDragIcon)
  ON_WM_PAINT()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CFaxLogSheet::CFaxLogSheet(DWORD device_id, SingleInstance* instance)
    : CVornePropertySheet(kStrSheetCaption, device_id, kSheetHelp, 0, kSheetLinks, nullptr, FALSE),
      instance_(instance),
      pending_(kPendingTemplate, kFCLogViewPending, device_id, kPendingHelp),
      sent_(kSentTemplate, kFCLogViewSent, device_id, kSentHelp),
      received_(kReceivedTemplate, kFCLogViewReceived, device_id, kReceivedHelp),
      settings_(device_id),
      blocked_(device_id) {
  // The page count before AddPage is the zero-based index the new page gets. Starting from an
  // empty sheet, the pages become 0, 1, 2 and 3, and the blocked page 4.
  pending_index_ = GetPageCount();
  AddPage(&pending_);
  sent_index_ = GetPageCount();
  AddPage(&sent_);
  received_index_ = GetPageCount();
  AddPage(&received_);
  settings_index_ = GetPageCount();
  AddPage(&settings_);
  // Without this support blocked_ still exists as a member but is never added, and blocked_index_
  // stays -1.
  if (DeviceBlocksNumbers()) {
    blocked_index_ = GetPageCount();
    AddPage(&blocked_);
  }
}

CFaxLogSheet::~CFaxLogSheet() = default;

BOOL CFaxLogSheet::OnInitDialog() {
  BOOL result = CVornePropertySheet::OnInitDialog();
  if (instance_) instance_->StoreWindow(m_hWnd);
  InitIntlDateTimeStd(AfxGetResourceHandle(), kDayNamesBase);
  icon_ = LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(kIconFaxLog));
  SendMessage(WM_SETICON, ICON_BIG, static_cast<LPARAM>(icon_.Value()));
  SendMessage(WM_SETICON, ICON_SMALL, static_cast<LPARAM>(icon_.Value()));
  SetUpButtons();
  RegisterObjects();
  // Without a client the list pages stay empty.
  if (FCLogRegister(&client_) != 0) client_ = nullptr;
  // The base call above may already have activated a list page while there was no client, so each
  // page gets the client and then a refresh.
  for (CFaxLogPage* page : {&pending_, &sent_, &received_}) {
    page->SetLogClient(client_);
    page->RefreshIfActive();
  }
  ChooseFirstPage();
  return result;
}

// OK takes Apply's place as "&Close"; Apply and Cancel are hidden.
void CFaxLogSheet::SetUpButtons() {
  HWND apply = ::GetDlgItem(m_hWnd, ID_APPLY_NOW);
  RECT place{};
  ::GetWindowRect(apply, &place);
  // GetWindowRect answers in screen coordinates, while SetWindowPos places a child in its parent's
  // client coordinates, so the corner is converted. Width and height are differences and need no
  // conversion.
  POINT at{place.left, place.top};
  ::ScreenToClient(m_hWnd, &at);
  ::ShowWindow(apply, SW_HIDE);
  ::ShowWindow(::GetDlgItem(m_hWnd, IDCANCEL), SW_HIDE);
  if (HWND help = ::GetDlgItem(m_hWnd, IDHELP)) {
    char text[128] = "";
    ::GetWindowText(help, text, sizeof text);
    std::string caption = text;
    // "Help" becomes "&Help". A caption with double-byte characters gets "(&H)" at its end
    // instead, because its first character could not serve as a typed access key.
    caption = HasDoubleByteLead(text) ? caption + "(&H)" : "&" + caption;
    ::SetWindowText(help, caption.c_str());
  }
  HWND ok = ::GetDlgItem(m_hWnd, IDOK);
  if (apply && ok) {
    ::SetWindowPos(ok, HWND(), at.x, at.y, place.right - place.left, place.bottom - place.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ::SetWindowText(ok, LoadText(kStrClose).c_str());
}

void CFaxLogSheet::RegisterObjects() {
  // Each object stands alone: one that fails to register stays 0, gets no event message and is
  // skipped in OnDestroy, and the sheet runs without that one signal.
  shutdown_ = ObjRegisterObject("ShutdownRequest", m_dwDeviceID);
  if (shutdown_) ObjSetTrapEventMsg(shutdown_, OBJ_EVENT_SET, m_hWnd, kShutdownMessage, 0);
  log_changed_ = ObjRegisterObject("FaxLogChanged", m_dwDeviceID);
  if (log_changed_) ObjSetTrapEventMsg(log_changed_, OBJ_EVENT_ALL, m_hWnd, kLogChangedMessage, 0);
  new_received_ = ObjRegisterObject("FaxLogNewRecv", m_dwDeviceID);
  if (new_received_) ObjSetTrapEventMsg(new_received_, OBJ_EVENT_ALL, m_hWnd, kNewFaxMessage, 0);
}

// Received when new faxes came in (the flag cleared, no notice), else
// Pending when faxes wait, Sent when faxes were sent, else Settings.
void CFaxLogSheet::ChooseFirstPage() {
  LONG new_faxes = 0;
  WORD type = 0;
  if (new_received_ && ObjGetValue(new_received_, &type, &new_faxes, sizeof new_faxes) >= 0 && new_faxes != 0 &&
      received_index_ >= 0) {
    SetActivePage(received_index_);
    ObjSetValueInt(new_received_, 0, HWND());
    return;
  }
  // One entry is enough to decide, so a single one is requested after resetting the view, and a
  // return of 0 means yes. Without a log client both views answer no, and the sheet opens on
  // Settings.
  auto has_entries = [this](WORD view) {
    if (!client_) return false;
    FCLogEntry entry{};
    WORD count = 0;
    FCLogReset(client_, view, 0, 0);
    return FCLogGetEntries(client_, view, &entry, 1, &count) == 0;
  };
  if (pending_index_ >= 0 && has_entries(kFCLogViewPending)) {
    SetActivePage(pending_index_);
  } else if (sent_index_ >= 0 && has_entries(kFCLogViewSent)) {
    SetActivePage(sent_index_);
  } else {
    SetActivePage(settings_index_);
  }
}

// Each changed view's page refills, when it is the active one.
LRESULT CFaxLogSheet::OnLogChanged(WPARAM, LPARAM changed) {
  // The value is a set of bits and one event can name several views, so the tests are independent
  // rather than an else chain.
  if (changed & kPendingChanged) pending_.RefreshIfActive();
  if (changed & kSentChanged) sent_.RefreshIfActive();
  if (changed & kReceivedChanged) received_.RefreshIfActive();
  return 0;
}

LRESULT CFaxLogSheet::OnNewFax(WPARAM, LPARAM value) {
  // Both places that clear FaxLogNewRecv write 0 to it, and an event carrying 0 must not bring up
  // the notice.
  if (value == 0) return 0;
  if (received_index_ >= 0) SetActivePage(received_index_);
  if (new_received_) ObjSetValueInt(new_received_, 0, HWND());
  if (notice_shown) return 0;
  // Set before the box opens, because the modal box keeps dispatching messages and this handler
  // can be entered again. The page change and the clearing above therefore still happen for the
  // second event.
  notice_shown = true;
  ShowLogBox(m_hWnd, kNewFaxBox, m_dwDeviceID, kStrNewFaxes, kStrCaption);
  notice_shown = false;
  return 0;
}

LRESULT CFaxLogSheet::OnShutdown(WPARAM, LPARAM value) {
  if (value == kShutdownAsked) CloseOnRequest();
  return 0;
}

// The open modal boxes (enabled windows of this thread owned by the sheet)
// are closed first, then the sheet.
void CFaxLogSheet::CloseOnRequest() {
  EnumThreadWindows(GetCurrentThreadId(), CloseOpenBox, static_cast<LPARAM>(m_hWnd.Value()));
  // Posted rather than sent, so this handler returns before the sheet processes its own close.
  PostMessage(WM_CLOSE);
}

LRESULT CFaxLogSheet::OnWinIniChange(WPARAM, LPARAM) {
  Default();
  // Repeats the setup from OnInitDialog, since this message announces that system settings have
  // changed.
  InitIntlDateTimeStd(AfxGetResourceHandle(), kDayNamesBase);
  return 0;
}

LRESULT CFaxLogSheet::OnQueryDragIcon(WPARAM, LPARAM) { return static_cast<LRESULT>(icon_.Value()); }

// Only the minimized window is painted here, with the icon centred and odd space rounded up: a
// client width of 37 and an icon of 32 give (37 - 32 + 1) / 2 = 3. BeginPaint and EndPaint must
// stay paired, as they also mark the area as painted.
void CFaxLogSheet::OnPaint() {
  if (!::IsIconic(m_hWnd)) {
    Default();
    return;
  }
  PAINTSTRUCT paint{};
  HDC dc = ::BeginPaint(m_hWnd, &paint);
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  int x = (client.right - client.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
  int y = (client.bottom - client.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
  ::DrawIcon(dc, x, y, icon_);
  ::EndPaint(m_hWnd, &paint);
}

void CFaxLogSheet::OnDestroy() {
  // The shared objects go first, so that their events stop before the log client is released. The
  // pages are members and outlive the window, so their copies of the client pointer are cleared as
  // well.
  for (ObjRegistration* object : {&shutdown_, &log_changed_, &new_received_}) {
    if (*object) ObjUnregisterObject(*object);
    *object = 0;
  }
  if (client_) FCLogUnregister(client_);
  client_ = nullptr;
  for (CFaxLogPage* page : {&pending_, &sent_, &received_}) page->SetLogClient(nullptr);
  Default();
}

}  // namespace faxjournal
