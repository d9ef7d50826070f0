// The toolbox sheet's window life: construction from the page set, creation
// and registration, show, close, minimise, position and destruction.
#include "printing/toolbox/carepanel/toolbox_sheet.h"

#include "platform/windows.h"
#include "printing/common/cs_strings.h"
#include "printing/printcore/tbox_inst_table.h"
#include "printing/toolbox/carepanel/ansi_text.h"
#include "printing/toolbox/carepanel/dialogs/about_box.h"
#include "printing/toolbox/carepanel/dialogs/wait_animation.h"
#include "printing/toolbox/carepanel/model_resource_table.h"
#include "printing/toolbox/carepanel/pages/base_page.h"
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/toolbox/carepanel/product_settings.h"
#include "printing/toolbox/carepanel/status_server.h"
#include "printing/toolbox/carepanel/toolbox_messages.h"
#include "printing/toolbox/carepanel/toolbox_resources.h"
#include "printing/toolbox/carepanel/toolbox_state.h"
#include "printing/ui/alertmon/alertmon.h"

namespace carepanel {
namespace {

// Runs the toolbox window from creation to destruction by routing its messages through WindowProc
// to the handlers here. Creation registers the window for later starts, StartUp then activates the
// pages, and destruction unregisters it, saves its position and frees the monitor. Closing is not
// always immediate: while work is under way the window only hides, and a later status-ended
// message tries again. The handlers share the printer list and the settings in Toolbox(), whose
// startedMinimized and defaultStart values steer showing, restoring and closing.
constexpr std::uint32_t kPageSetAlert = 0x11010041;
constexpr const char16_t* kAlertSource = u"tbsheet";
constexpr std::size_t kTitleMax = 120;
constexpr int kOffScreenCorner = 100;

}  // namespace

CToolboxSheet::CToolboxSheet(std::uint32_t model, HICON appIcon) : model_(model), appIcon_(appIcon) {
  SetTitle();
  std::int32_t error = 0;
  pageSet_ = std::make_unique<ToolboxPageSet>(model, &error);
  // The sheet is left without pages; the caller must ask PageSetValid before creating the window.
  if (!pageSet_->Valid()) {
    ToolboxState& state = Toolbox();
    MonDoError(state.monitor, kPageSetAlert, 182, state.settings.model, HWND(), kAlertSource, 1);
    return;
  }
  CToolboxButtonPage* page = nullptr;
  while (pageSet_->CreateNextPage(&page) == 0) AddPage(page);
  if (const ModelResourceRecord* record = Toolbox().settings.modelRecord; record != nullptr)
    alertIcon_ = LoadIcon(ResourceModule(), MAKEINTRESOURCE(record->fields[kFieldAlertIcon]));
}

CToolboxSheet::~CToolboxSheet() {
  // The window goes while the page set still exists, and while this object is still a
  // CToolboxSheet, so WM_DESTROY reaches the WindowProc below.
  if (m_hWnd != nullptr) DestroyWindow();
  pageSet_.reset();
}

void CToolboxSheet::SetTitle() {
  // The title's string number is the base plus the model: 2048 + 37 = 2085 for model 37.
  std::u16string title = LoadText(kStringTitleBase + model_, kTitleMax);
  if (title.size() > kTitleMax) title.resize(kTitleMax);
  CPropertySheet::SetTitle(Narrow(title).c_str());
}

CToolboxBasePage* CToolboxSheet::StatusPage() const {
  // Null without a page set, or when the start page is not a CToolboxBasePage; callers must test
  // it.
  return dynamic_cast<CToolboxBasePage*>(pageSet_ ? pageSet_->Page(pageSet_->StartPageIndex()) : nullptr);
}

bool CToolboxSheet::StatusPageActive() const {
  return pageSet_ != nullptr && GetActiveIndex() == pageSet_->StartPageIndex();
}

int CToolboxSheet::OnCreateWindow() {
  ToolboxState& state = Toolbox();
  // The wait window appears before the remaining creation work and stays until StartUp drops it.
  if (pageSet_->StartPageType() == kStatusPage && state.settings.defaultStart != 0)
    wait_ = std::make_unique<CWaitAnimation>(m_hWnd);
  // From here on WindowOf finds this window for later starts of the same model. On failure -1
  // makes WM_CREATE refuse the window, so Create fails in the application's start-up.
  if (state.instances == nullptr || state.instances->Register(model_, m_hWnd, 0) < 0) return -1;
  DragAcceptFiles(m_hWnd, TRUE);
  pageSet_->HandOverWindow(m_hWnd);
  // The number is settled at run time. It is 0 on failure, which WindowProc rules out before
  // comparing.
  freeIoMessage_ = RegisterWindowMessage(kFreeIoMessage);
  SetTitle();
  ::SendMessage(m_hWnd, WM_SETICON, ICON_BIG, static_cast<LPARAM>(appIcon_.Value()));
  ::SendMessage(m_hWnd, WM_SETICON, ICON_SMALL, static_cast<LPARAM>(appIcon_.Value()));
  return 0;
}

// Expects a created window and a selected printer, so the application calls it last.
void CToolboxSheet::StartUp() {
  wait_.reset();
  const std::int32_t status = pageSet_->StartPageIndex();
  if (status == kNoPageIndex) return;
  // Passing through another page first makes the start page activate afresh.
  if (GetActiveIndex() == status && GetPageCount() > 1) SetActivePage(status == 0 ? 1 : 0);
  // Pages become ready only after the detour above, the start page ahead of the others, and before
  // the final activation below.
  if (CToolboxBasePage* page = StatusPage(); page != nullptr) page->SetReady(true);
  for (int i = 0; i < GetPageCount(); ++i)
    if (auto* page = dynamic_cast<CToolboxBasePage*>(GetPage(i)); page != nullptr) page->SetReady(true);
  SetActivePage(status);
  // The printer may have changed since the pages were made (-p).
  for (int i = 0; i < GetPageCount(); ++i)
    if (auto* page = dynamic_cast<CToolboxBasePage*>(GetPage(i)); page != nullptr && page->GetSafeHwnd() != nullptr)
      page->Refresh();
}

PrinterEntry* FindPrinter(PrinterList& printers, const std::u16string& portOrName, bool byName) {
  // A port ("LPT1" or "LPT1:") or, as printcore's start pages leave it, a
  // printer's name; it arrives upper-cased.
  const std::u16string port = WithoutTrailingColon(portOrName);
  // Holds the first printer matched by name while the loop goes on looking for a port. With the
  // text "LPT1", a printer on port LPT1: wins even over an earlier one that is named LPT1.
  PrinterEntry* named = nullptr;
  for (std::size_t i = 0; i < printers.Count(); ++i) {
    PrinterEntry* entry = printers.At(i);
    if (entry == nullptr) continue;
    if (CSiStrcmpi(WithoutTrailingColon(entry->Port()).c_str(), port.c_str()) == 0) return entry;
    // The name is compared with the text as given, because a colon at its end may belong to the
    // name.
    if (byName && named == nullptr && CSiStrcmpi(entry->FriendlyName().c_str(), portOrName.c_str()) == 0)
      named = entry;
  }
  return named;
}

bool CToolboxSheet::SelectPrinter(const std::u16string& portOrName) {
  PrinterList* printers = Toolbox().printers.get();
  // An empty text selects nothing, so the caller falls back to its default printer.
  if (printers == nullptr || portOrName.empty()) return false;
  PrinterEntry* entry = FindPrinter(*printers, portOrName, true);
  return entry != nullptr && printers->Select(entry);
}

void CToolboxSheet::MoveToSavedPosition() {
  // The cast restores the sign: a left edge of -8 is stored as 65528 and read back as -8.
  const auto x = static_cast<std::int16_t>(RetrieveOrStoreProductWord(u"x", kOffScreenCorner));
  const auto y = static_cast<std::int16_t>(RetrieveOrStoreProductWord(u"y", kOffScreenCorner));
  ::SetWindowPos(m_hWnd, HWND(), x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CToolboxSheet::SavePosition() {
  if (PrinterList* printers = Toolbox().printers.get(); printers != nullptr) printers->SaveCurrentPrinter();
  // A minimized window's rectangle is not its normal place, so the stored position is left alone.
  // The printer has been saved by then.
  if (IsIconic(m_hWnd)) return;
  RECT r{};
  ::GetWindowRect(m_hWnd, &r);
  if (r.left > GetSystemMetrics(SM_CXSCREEN) || r.bottom > GetSystemMetrics(SM_CYSCREEN) || r.right < 0 ||
      r.top < 0)
    r.left = r.top = kOffScreenCorner;
  // Stored as 16 bits and read back signed.
  StoreProductWord(u"x", static_cast<std::uint16_t>(static_cast<std::int16_t>(r.left)));
  StoreProductWord(u"y", static_cast<std::uint16_t>(static_cast<std::int16_t>(r.top)));
}

void CToolboxSheet::StartMonitoring() {
  PrinterList* printers = Toolbox().printers.get();
  PrinterEntry* current = printers != nullptr ? printers->Current() : nullptr;
  CToolboxBasePage* page = StatusPage();
  // Monitoring needs both ends: a status server on the current printer and a status page whose
  // window exists to receive the notifications.
  if (current == nullptr || current->Server() == nullptr || page == nullptr || page->GetSafeHwnd() == nullptr) return;
  current->Server()->StartMonitoring(page->GetSafeHwnd(), kNotifyBase);
}

void CToolboxSheet::StopMonitoring() {
  PrinterList* printers = Toolbox().printers.get();
  PrinterEntry* current = printers != nullptr ? printers->Current() : nullptr;
  // Monitoring is left running while the printer is in a service procedure.
  if (current != nullptr && current->Server() != nullptr && !InServiceProcedure(current->Record()))
    current->Server()->StopMonitoring();
}

void CToolboxSheet::OnClose() {
  if (busy_) {
    // Hidden rather than destroyed while busy. OnStatusEnded treats an invisible window as one
    // waiting to close and calls this method again.
    ShowWindow(SW_HIDE);
    return;
  }
  if (PrinterList* printers = Toolbox().printers.get(); printers != nullptr)
    for (std::size_t i = 0; i < printers->Count(); ++i)
      if (PrinterEntry* entry = printers->At(i); entry != nullptr && entry->Server() != nullptr &&
                                                 !entry->Server()->Idle()) {
        // One server with unfinished work, not necessarily the current printer's, is enough to
        // keep the process alive behind a hidden window.
        ShowWindow(SW_HIDE);
        return;
      }
  StopMonitoring();
  DestroyWindow();
}

void CToolboxSheet::OnStatusEnded() {
  // Closes a window that is already hidden, or one opened only for a request that has since
  // finished. A toolbox with defaultStart set stays open.
  if (!IsWindowVisible(m_hWnd) || (Toolbox().settings.defaultStart == 0 && !busy_)) {
    OnClose();
    return;
  }
  PrinterList* printers = Toolbox().printers.get();
  PrinterEntry* current = printers != nullptr ? printers->Current() : nullptr;
  // The window stays, but monitoring that was begun by a request ends with it unless an action or
  // a service procedure still runs.
  if (monitoringByRequest_ && !busy_ && current != nullptr && !InServiceProcedure(current->Record())) StopMonitoring();
}

void CToolboxSheet::OnShow(int command) {
  PrinterList* printers = Toolbox().printers.get();
  if (printers != nullptr && !printers->Enumerated()) ReadPrinterListAgain();
  // Tested after the list has been read again, so a window gone by then is not shown.
  if (m_hWnd == nullptr) return;
  // Shown before startedMinimized changes: OnSize, called from within, must still see the old
  // value to recognise a restore from the minimized state.
  ShowWindow(command);
  Toolbox().settings.startedMinimized = command == SW_SHOWMINNOACTIVE ? kShownMinimized
                                        : command == SW_HIDE          ? kShownHidden
                                                                      : kShownNormal;
}

void CToolboxSheet::OnSize(WPARAM kind) {
  ToolboxState& state = Toolbox();
  if (kind == SIZE_MINIMIZED) {
    state.settings.startedMinimized = kShownMinimized;
    // A toolbox started by a request goes on watching while minimized.
    if (!busy_ && !startedByRequest_) StopMonitoring();
    return;
  }
  // Ordinary size changes end here; only the first one after a minimized state counts as a
  // restore.
  if (state.settings.startedMinimized != kShownMinimized) return;
  state.settings.startedMinimized = kShownNormal;
  // Once restored, the toolbox counts as opened for its own sake, and OnStatusEnded no longer
  // closes it when idle.
  state.settings.defaultStart = 1;
  PrinterList* printers = state.printers.get();
  if (printers != nullptr && printers->Current() != nullptr) {
    if (StatusPageActive() && state.settings.actvonpage != 0) {
      // The wait window lives exactly as long as this block, so it covers the StartMonitoring
      // call.
      CWaitAnimation wait(m_hWnd);
      StartMonitoring();
    }
  } else {
    ReadPrinterListAgain();
  }
  SetTitle();
}

void CToolboxSheet::OnPaintMinimized() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(m_hWnd, &paint);
  PrinterList* printers = Toolbox().printers.get();
  PrinterEntry* current = printers != nullptr ? printers->Current() : nullptr;
  // Any of the alert bits 0 to 27 shows the alert icon.
  const bool alert = current != nullptr && (current->Record().deviceState.alertCode & 0x0FFFFFFF) != 0;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  // Centres a 32 by 32 icon: a client area 36 wide puts it at (36 - 32) / 2 = 2.
  DrawIcon(dc, (client.right - 32) / 2, (client.bottom - 32) / 2, alert ? alertIcon_ : appIcon_);
  EndPaint(m_hWnd, &paint);
}

void CToolboxSheet::OnSysCommand(WPARAM command) {
  if ((command & 0xFFF0) != (kCmdAbout & 0xFFF0) && command != kCmdAbout) {
    DefWindowProc(WM_SYSCOMMAND, command, 0);
    return;
  }
  const ModelResourceRecord* record = Toolbox().settings.modelRecord;
  PrinterList* printers = Toolbox().printers.get();
  PrinterEntry* current = printers != nullptr ? printers->Current() : nullptr;
  // Without a model record the bitmap number is 0, and the printer may be null.
  CToolboxAboutBox about(model_, record != nullptr ? record->fields[kFieldAboutBitmap] : 0, current);
  about.Run(m_hWnd);
}

void CToolboxSheet::OnDestroyWindow() {
  ToolboxState& state = Toolbox();
  // Unregistered first, so that a new start does not hand its request to a window that is going
  // away.
  if (state.instances != nullptr) state.instances->Unregister(m_hWnd);
  // Help is closed only by the application's main window. After a failed start-up, or once
  // ExitInstance has cleared m_pMainWnd, this is skipped.
  if (AfxGetApp() != nullptr && AfxGetApp()->m_pMainWnd == this) WinHelp(m_hWnd, nullptr, HELP_QUIT, 0);
  // The window handle is still valid during WM_DESTROY, so its rectangle can be read here.
  SavePosition();
  KillTimer(m_hWnd, kDropTimer);
  KillTimer(m_hWnd, kStartActionTimer);
  dropTimer_ = actionTimer_ = false;
  if (state.monitor != nullptr) MonFreeMonitor(state.monitor);
  // Cleared so that no later path frees the monitor twice.
  state.monitor = nullptr;
}

void CToolboxSheet::PostNcDestroy() {
  CPropertySheet::PostNcDestroy();
  // Posted once the window is completely gone; it ends the program's message loop.
  PostQuitMessage(0);
}

LRESULT CToolboxSheet::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  // A registered message has no constant number and cannot be a case label, so it is compared
  // ahead of the switch.
  if (freeIoMessage_ != 0 && message == freeIoMessage_) {
    OnFreeIo();
    return 0;
  }
  switch (message) {
    case WM_CREATE:
      // Returned directly because -1 must reach the system to cancel the creation.
      return OnCreateWindow();
    case kMsgStatusEnded:
      OnStatusEnded();
      return 0;
    case kMsgShow:
      OnShow(static_cast<int>(wparam));
      return 0;
    case kMsgClose:
      // While a start action runs, the window closes once the action has returned.
      if (Deferring()) {
        closeDeferred_ = true;
        return 0;
      }
      // Unlike WM_CLOSE, this does not go through OnClose, so neither busy_ nor a working status
      // server turns it into a mere hide.
      DestroyWindow();
      return 0;
    case kMsgStartPage:
      OnStartPage(static_cast<std::int32_t>(wparam), static_cast<std::uint32_t>(lparam));
      return 0;
    case kMsgWatchJob:
      OnWatchJob();
      return 0;
    case kMsgChangePrinter:
      OnChangePrinter(lparam);
      return 0;
    case kMsgCommState:
      OnCommState(wparam, lparam);
      return 0;
    case kMsgDevicesChanged:
      ReadPrinterListAgain();
      return 0;
    case WM_SETTINGCHANGE:
      OnSettingChange(lparam);
      return 0;
    case WM_DROPFILES:
      OnDropFiles(HDROP::FromValue(static_cast<std::uint32_t>(wparam)));
      return 0;
    case WM_TIMER:
      if (wparam == kDropTimer) OnDropTick();
      if (wparam == kStartActionTimer) OnStartActionTick();
      return 0;
    case WM_SIZE:
      OnSize(wparam);
      // Leaves the switch instead of returning, so that the property sheet handles the new size as
      // well.
      break;
    case WM_PAINT:
      // Only the minimized window is painted here; at normal size the property sheet paints
      // itself.
      if (IsIconic(m_hWnd)) {
        OnPaintMinimized();
        return 0;
      }
      break;
    case WM_SYSCOMMAND:
      // Move, minimize, close and the other system commands go on to the base class.
      if (wparam == kCmdAbout) {
        OnSysCommand(wparam);
        return 0;
      }
      break;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_COMMAND:
      // Escape arrives as IDCANCEL and takes the same route as WM_CLOSE. IDOK is swallowed below,
      // so Enter does not end the sheet.
      if (LOWORD(wparam) == IDCANCEL) {
        OnClose();
        return 0;
      }
      if (LOWORD(wparam) == IDOK) return 0;
      break;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      // A zero wparam means the session goes on after all. Otherwise the window is destroyed at
      // once, which still saves its position, because there is no time to wait for a server.
      if (wparam != 0) DestroyWindow();
      return 0;
    case WM_DESTROY:
      OnDestroyWindow();
      // The base class must see WM_DESTROY too, after the sheet's own clean-up.
      break;
    default:
      break;
  }
  return CPropertySheet::WindowProc(message, wparam, lparam);
}

}  // namespace carepanel
