// Start pages (message 1040): the printer chosen, the guards (pooled, file
// or USB port, busy, not ready, engine not ready, the network cable test's
// information dialogs) and the action of the mode, with its timer.
#include <memory>

#include "platform/windows.h"
#include "printing/printcore/tbox_inst_table.h"
#include "printing/common/cs_per_printer.h"
#include "printing/toolbox/carepanel/ansi_text.h"
#include "printing/toolbox/carepanel/command_line.h"
#include "printing/toolbox/carepanel/dialogs/toolbox_dialog.h"
#include "printing/toolbox/carepanel/pages/base_page.h"
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/toolbox/carepanel/status_server.h"
#include "printing/toolbox/carepanel/toolbox_messages.h"
#include "printing/toolbox/carepanel/toolbox_resources.h"
#include "printing/toolbox/carepanel/toolbox_sheet.h"
#include "printing/toolbox/carepanel/toolbox_state.h"
#include "printing/toolbox/carepanel/virtual_printer_link.h"
#include "printing/ui/alertmon/alertmon.h"

namespace carepanel {
namespace {

StartActionRunner& Runner() {
  static StartActionRunner runner;  // set once by the maintenance procedures
  return runner;
}

struct ModeTexts {
  std::int32_t mode;
  std::uint32_t caption, busyText;
};

constexpr ModeTexts kModeTexts[] = {
    {kStartTestPage, 1861, 1860},  {kStartAlign, 1859, 1858},      {kStartClean, 1857, 1856},
    {kStartCableTest, 1863, 1862}, {kStartAutoAlign, 1859, 1858},  {kStartAutoAlign2, 1859, 1858},
    {kStartModelAction5, 553, 1860}, {kStartModelAction4, 1875, 1877},
};
constexpr std::uint32_t kFilePortText = 1868;
constexpr std::uint32_t kNotReadyCaption = 1314, kNotReadyText = 1870;
constexpr std::uint32_t kEngineCaption = 1881, kEngineText = 1882;
constexpr std::uint32_t kPooledDialog = 265;
constexpr std::uint32_t kCableLevel2Dialog = 212, kCableLevel1Dialog = 213, kCableOtherDialog = 214;
constexpr std::uint32_t kCableBitmap = 732, kCableOtherBitmap = 962;

const ModeTexts* TextsOf(std::int32_t mode) {
  for (const ModeTexts& t : kModeTexts)
    if (t.mode == mode) return &t;
  return nullptr;
}

void WarningBox(HWND owner, std::uint32_t caption, std::uint32_t text) {
  MessageBox(owner, Narrow(LoadText(text)).c_str(), Narrow(LoadText(caption)).c_str(),
             MB_OK | MB_ICONWARNING | MB_TASKMODAL);
}

bool UsbPort(const std::u16string& port) {
  if (port.size() < 3) return false;
  for (int i = 0; i < 3; ++i)
    if ((port[static_cast<std::size_t>(i)] | 0x20) != u"usb"[i]) return false;
  return true;
}

bool EngineReady(PrinterEntry& printer) {
  VirtualPrinterLink* link = printer.Server() != nullptr ? printer.Server()->Link() : nullptr;
  return link == nullptr || link->PrintEngineReady();
}

bool Pooled(PrinterEntry& printer) {
  std::int32_t error = 0;
  auto perPrinter = std::make_unique<CSPerPrinter>(&error, u"", printer.FriendlyName().c_str());
  return error == 0 && perPrinter->IsPrinterPooled() != 0;
}

}  // namespace

void SetStartActionRunner(StartActionRunner runner) { Runner() = std::move(runner); }

void CToolboxSheet::ShowBusyMessage(std::int32_t mode) {
  if (const ModeTexts* t = TextsOf(mode); t != nullptr) WarningBox(m_hWnd, t->caption, t->busyText);
}

void CToolboxSheet::OnStartPage(std::int32_t mode, std::uint32_t request) {
  // What arrives while the guards' boxes and dialogs pump waits for the end.
  if (inStartPage_) return;
  inStartPage_ = true;
  OnStartPageGuarded(mode, request);
  inStartPage_ = false;
  if (!busy_ && (closeDeferred_ || !recreateDeferred_.empty() || rereadDeferred_)) RunDeferred();
}

void CToolboxSheet::OnStartPageGuarded(std::int32_t mode, std::uint32_t request) {
  ToolboxState& state = Toolbox();
  if (mode == kStartStatusPage) {
    if (!StatusPageActive()) SetActivePage(pageSet_->StartPageIndex());
    ShowWindow(SW_SHOWNORMAL);
    return;
  }
  startedByRequest_ = false;
  const bool wasBusy = busy_;
  if (busy_ && !StatusPageActive()) return;
  PrinterList* printers = state.printers.get();
  if (printers == nullptr) return;
  if (request != kRequestFromLink && !printers->Enumerated()) {
    if (busy_) return;
    inStartPage_ = false;  // the list is read now, not deferred
    ReadPrinterListAgain();
    inStartPage_ = true;
    printers = state.printers.get();
    if (printers == nullptr || m_hWnd == nullptr) return;
  }
  if (printers->Count() >= 2 && request != kRequestFromLink) {
    char16_t waiting[128] = {};
    std::int32_t page = 0;
    if (state.instances == nullptr || !state.instances->PendingStart(model_, waiting, 128, &page) || waiting[0] == 0)
      return;
    PrinterEntry* current = printers->Current();
    if (current != nullptr && InServiceProcedure(current->Record())) {
      ShowBusyMessage(mode);
      return;
    }
    if (!SelectPrinter(waiting)) return;
  }
  PrinterEntry* current = printers->Current();
  if (current == nullptr) return;
  StatusServer* server = current->Server();
  if (server != nullptr && !server->Monitoring()) {
    StartMonitoring();
    monitoringByRequest_ = true;
  }
  const bool ready = server != nullptr && server->Monitoring() && server->Link() != nullptr &&
                     !Unreachable(current->Record().deviceState.alertCode);
  if (!ready) {
    if (!(monitoringByRequest_ && MonDialogActive(current->Record().monHandle) != 0))
      WarningBox(m_hWnd, kNotReadyCaption, kNotReadyText);
    EndStartAction(false);
    return;
  }
  pendingMode_ = static_cast<std::int16_t>(mode);
  const ActionResult result = RunAction(mode, *current);
  if (result == ActionResult::kWaiting) {
    actionTicks_ = 0;
    SetTimer(m_hWnd, kStartActionTimer, kStartActionTickMs, nullptr);
    actionTimer_ = true;
    return;
  }
  if (result == ActionResult::kNotStarted && wasBusy) return;
  EndStartAction(false);
}

ActionResult CToolboxSheet::RunAction(std::int32_t mode, PrinterEntry& printer) {
  if (Pooled(printer)) {
    CToolboxDialog pooled(kPooledDialog, 0, &printer.Record());
    pooled.Run(m_hWnd);
    return ActionResult::kNotStarted;
  }
  const ModeTexts* texts = TextsOf(mode);
  if (texts == nullptr) return ActionResult::kNotStarted;
  PrinterStatusRecord& record = printer.Record();
  const bool filePort = printer.PortType() == 4 || printer.FilePort() || (mode == kStartCableTest && UsbPort(printer.Port()));
  if (filePort) {
    WarningBox(m_hWnd, texts->caption, kFilePortText);
    return ActionResult::kNotStarted;
  }
  if (record.serviceState != kServiceIdle || busy_) {
    WarningBox(m_hWnd, texts->caption, texts->busyText);
    return ActionResult::kNotStarted;
  }
  if (!EngineReady(printer)) {
    WarningBox(m_hWnd, kEngineCaption, kEngineText);
    return ActionResult::kNotStarted;
  }
  if (mode == kStartCableTest && printer.IsNetwork()) {
    const std::uint32_t level = record.deviceState.statusLevel;
    CToolboxDialog info(level == 2 ? kCableLevel2Dialog : level == 1 ? kCableLevel1Dialog : kCableOtherDialog,
                        level == 1 || level == 2 ? kCableBitmap : kCableOtherBitmap, &record);
    info.Run(m_hWnd);
    return ActionResult::kNotStarted;
  }
  if (mode == kStartModelAction5 || mode == kStartCableTest) busy_ = true;
  if (!Runner()) {
    busy_ = false;
    return ActionResult::kNotStarted;
  }
  busy_ = true;
  actionRecord_ = &record;
  if (CToolboxBasePage* page = StatusPage(); page != nullptr && page->GetSafeHwnd() != nullptr)
    ::EnableWindow(page->GetSafeHwnd(), FALSE);
  ActionResult result = Runner()(mode, record);
  // A record with events pending while the printer is busy still waits for them.
  if (result == ActionResult::kDone && record.eventsPending != 0 && !Unreachable(record.deviceState.alertCode))
    result = ActionResult::kWaiting;
  return result;
}

void CToolboxSheet::OnStartActionTick() {
  // The action may finish once the record has no events pending; after
  // more than 10 ticks it ends with a reset.
  if (actionRecord_ != nullptr && actionRecord_->eventsPending == 0 && !closeDeferred_) {
    EndStartAction(false);
    return;
  }
  if (++actionTicks_ <= kStartActionMaxTicks && !closeDeferred_) return;
  EndStartAction(true);
}

void CToolboxSheet::EndStartAction(bool reset) {
  if (actionTimer_) KillTimer(m_hWnd, kStartActionTimer);
  actionTimer_ = false;
  actionTicks_ = 0;
  busy_ = false;
  PrinterStatusRecord* record = actionRecord_;
  actionRecord_ = nullptr;
  CToolboxBasePage* page = StatusPage();
  if (page != nullptr && page->GetSafeHwnd() != nullptr) {
    ::EnableWindow(page->GetSafeHwnd(), TRUE);
    page->Refresh();
  }
  if (reset && record != nullptr) {
    record->serviceState = kServiceIdle;
    record->eventsPending = 0;
    if (page != nullptr && page->GetSafeHwnd() != nullptr) ::PostMessage(page->GetSafeHwnd(), kMsgRefresh, 0, 0);
  }
  if (monitoringByRequest_ && !StatusPageActive()) {
    StopMonitoring();
    monitoringByRequest_ = false;
  }
  if (closeDeferred_ || !recreateDeferred_.empty() || rereadDeferred_) {
    RunDeferred();
    return;
  }
  OnStatusEnded();
}

}  // namespace carepanel
