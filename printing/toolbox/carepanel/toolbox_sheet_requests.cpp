// The requests the toolbox sheet takes from other programs and its status
// servers: a job to watch, a change of printer, a printer's communication
// state, the release of the port and a change of the system's printers.
#include <cstring>

#include "platform/windows.h"
#include "printing/common/per_cis.h"
#include "printing/printcore/tbox_inst_table.h"
#include "printing/toolbox/carepanel/ansi_text.h"
#include "printing/toolbox/carepanel/pages/base_page.h"
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/toolbox/carepanel/product_settings.h"
#include "printing/toolbox/carepanel/status_server.h"
#include "printing/toolbox/carepanel/toolbox_messages.h"
#include "printing/toolbox/carepanel/toolbox_resources.h"
#include "printing/toolbox/carepanel/toolbox_sheet.h"
#include "printing/toolbox/carepanel/toolbox_state.h"
#include "printing/ui/alertmon/alertmon.h"

namespace carepanel {
namespace {

constexpr DWORD kChangePrinterPauseMs = 2000;
constexpr std::uint32_t kListAlert = 0x14002400;
constexpr const char16_t* kAlertSource = u"tbsheet";

PrinterEntry* Current() {
  PrinterList* printers = Toolbox().printers.get();
  return printers != nullptr ? printers->Current() : nullptr;
}

// "TestAutomation" is a machine-wide word.
bool TestAutomationOn() {
  std::int32_t error = 0;
  PerMachine machine(&error);
  return error == 0 && machine.RetrieveWord(u"TestAutomation") != 0;
}

}  // namespace

void CToolboxSheet::OnWatchJob() {
  startedByRequest_ = false;
  ToolboxState& state = Toolbox();
  PrinterList* printers = state.printers.get();
  if (printers == nullptr || state.instances == nullptr) return;
  std::u16string port, name;
  std::uint32_t job = 0;
  if (!state.instances->TakeJobRequest(model_, &port, &name, &job)) return;
  port = WithoutTrailingColon(port);
  PrinterEntry* printer = FindPrinter(*printers, port, false);
  if (printer == nullptr && !printers->Enumerated() && !name.empty()) {
    printers->Add(name, port);
    printer = FindPrinter(*printers, port, false);
    if (printer != nullptr) printer->CreateStatusServer(m_hWnd);
  }
  if (printer == nullptr || printer->Server() == nullptr) return;
  printer->Server()->AddJob(job);
  CToolboxBasePage* page = StatusPage();
  if (printer != Current()) {
    PrinterEntry* current = Current();
    if (current == nullptr || (current->Record().serviceState < 1 || current->Record().serviceState > 5)) {
      ChangePrinter(printer->Port());
    }
  }
  if (page != nullptr && page->GetSafeHwnd() != nullptr) page->Refresh();
  PrinterEntry* current = Current();
  if (current == nullptr) return;
  PrinterStatusRecord& record = current->Record();
  if (InServiceProcedure(record)) return;  // a service procedure runs: the request ends
  if (record.serviceState == kServiceJob) {
    record.pageCounter = 0;
    ++record.jobsWatched;
    return;
  }
  record.jobWatch = 1;
  if (page != nullptr && page->GetSafeHwnd() != nullptr && current->Server() != nullptr)
    current->Server()->StartMonitoring(page->GetSafeHwnd(), kNotifyBase);
  record.pageCounter = 0;
  ++record.jobsWatched;
  if (page != nullptr && page->GetSafeHwnd() != nullptr) page->Refresh();
  if (TestAutomationOn() && current->Server() != nullptr)
    ::SendMessage(current->Server()->Window(), kMsgTestAutomation, 0, 0);
}

void CToolboxSheet::OnChangePrinter(LPARAM port) {
  // Only this process's own pages send 1042 with their selection buffer; a
  // value from anywhere else is never read as a pointer.
  for (int i = 0; i < GetPageCount(); ++i) {
    auto* page = dynamic_cast<CToolboxBasePage*>(GetPage(i));
    if (page != nullptr && reinterpret_cast<LPARAM>(page->SelectionBuffer()) == port) {
      std::u16string chosen(page->SelectionBuffer(), kPortFieldUnits);
      chosen.resize(std::char_traits<char16_t>::length(chosen.c_str()));
      ChangePrinter(chosen);
      return;
    }
  }
}

void CToolboxSheet::ChangePrinter(const std::u16string& port) {
  ToolboxState& state = Toolbox();
  if (state.settings.actvonpage != 0) {
    StopMonitoring();
    Sleep(kChangePrinterPauseMs);
  }
  if (state.printers != nullptr && state.printers->SelectByKey(EntryKey::kPort, port, true) &&
      state.settings.actvonpage != 0)
    StartMonitoring();
}

void CToolboxSheet::OnCommState(WPARAM flag, LPARAM entry) {
  // Re-creating the entry frees its record and server: never under a running action.
  if (Deferring()) {
    recreateDeferred_.push_back(reinterpret_cast<const PrinterEntry*>(entry));
    return;
  }
  ToolboxState& state = Toolbox();
  if (state.printers == nullptr) return;
  {
    CWaitCursor wait;
    state.printers->Recreate(reinterpret_cast<const PrinterEntry*>(entry));
  }
  if (StatusPageActive() && state.settings.actvonpage != 0 && model_ == 24 && flag != 0) {
    // Model 24's communication loss leaves the status page (no toolbox model has it).
    SetActivePage(pageSet_->SecondPageIndex() != kNoPageIndex ? pageSet_->SecondPageIndex() : 0);
    return;
  }
  if (flag == 0) StartMonitoring();
}

void CToolboxSheet::OnFreeIo() {
  ToolboxState& state = Toolbox();
  PrinterEntry* current = Current();
  if (current == nullptr) return;
  bool closeAfter = false;
  if (current->Server() != nullptr && current->Server()->Monitoring()) {
    const std::int32_t status = pageSet_->StartPageIndex();
    for (int i = 0; i < GetPageCount(); ++i)
      if (i != status) {
        SetActivePage(i);
        break;
      }
    closeAfter = state.settings.defaultStart == 0;
  }
  const std::string name = "FREE_" + Narrow(WithoutTrailingColon(current->Port()));
  if (HANDLE event = OpenEvent(EVENT_MODIFY_STATE, FALSE, name.c_str()); event != nullptr) {
    SetEvent(event);
    CloseHandle(event);
  }
  if (closeAfter) DestroyWindow();
}

void CToolboxSheet::OnSettingChange(LPARAM section) {
  const char* text = reinterpret_cast<const char*>(section);
  if (text == nullptr || std::strcmp(text, "devices") != 0 || devicesBeingRead_) return;
  PrinterList* printers = Toolbox().printers.get();
  if (printers != nullptr)
    for (std::size_t i = 0; i < printers->Count(); ++i)
      if (PrinterEntry* entry = printers->At(i); entry != nullptr && entry->Server() != nullptr &&
                                                 !entry->Server()->Idle()) {
        entry->Server()->SetDevicesChanged();
        return;
      }
  ReadPrinterListAgain();
}

void CToolboxSheet::ReadPrinterListAgain() {
  if (Deferring()) {
    rereadDeferred_ = true;
    return;
  }
  devicesBeingRead_ = true;
  CWaitCursor wait;
  ToolboxState& state = Toolbox();
  const int active = GetActiveIndex();
  const std::int32_t status = pageSet_->StartPageIndex();
  std::uint32_t before = 0;
  bool wasRead = false;
  if (state.printers != nullptr) {
    state.printers->SaveCurrentPrinter();
    before = state.printers->Count();
    wasRead = state.printers->Enumerated();
  }
  KillTimer(m_hWnd, kDropTimer);
  KillTimer(m_hWnd, kStartActionTimer);
  if (state.monitor != nullptr) MonFreeMonitor(state.monitor);
  state.printers.reset();
  state.monitor = MonUseMonitor(u"carepanel");
  state.printers = std::make_unique<PrinterList>(model_);
  std::int32_t error = 0;
  const std::int32_t found = state.printers->Valid() ? state.printers->Enumerate(&error) : 0;
  devicesBeingRead_ = false;
  // A list that cannot be read, is empty, or (once read before) grew closes the toolbox.
  if (!state.printers->Valid() || found <= 0 || error != 0 || (wasRead && static_cast<std::uint32_t>(found) > before)) {
    DestroyWindow();
    return;
  }
  state.printers->SetMainWindow(m_hWnd);
  if (state.printers->StartStatusServers() != 0) {
    MonDoError(state.monitor, kListAlert, 2398, state.settings.model, m_hWnd, kAlertSource, 0);
    DestroyWindow();
    return;
  }
  if (!state.printers->SelectSavedPrinter()) state.printers->Select(state.printers->At(0));
  for (int i = 0; i < GetPageCount(); ++i)
    if (auto* page = dynamic_cast<CToolboxBasePage*>(GetPage(i)); page != nullptr && page->GetSafeHwnd() != nullptr)
      page->PrinterListChanged();
  if (active != status && active >= 0) {
    SetActivePage(active);
  } else if (!IsIconic(m_hWnd) && state.settings.actvonpage != 0) {
    StartMonitoring();
  }
}

void CToolboxSheet::RunDeferred() {
  if (closeDeferred_) {
    closeDeferred_ = false;
    recreateDeferred_.clear();
    DestroyWindow();
    return;
  }
  auto entries = std::move(recreateDeferred_);
  recreateDeferred_.clear();
  for (const PrinterEntry* entry : entries) OnCommState(0, reinterpret_cast<LPARAM>(entry));
  if (rereadDeferred_) {
    rereadDeferred_ = false;
    ReadPrinterListAgain();
  }
}

}  // namespace carepanel
