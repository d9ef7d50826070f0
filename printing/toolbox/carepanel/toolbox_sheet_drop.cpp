// Files dropped on the toolbox: printed with the shell's "print" verb, the
// first at once and then one every 15 s, each only while the port is free.
#include "platform/windows.h"
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/toolbox/carepanel/status_server.h"
#include "printing/toolbox/carepanel/toolbox_sheet.h"
#include "printing/toolbox/carepanel/toolbox_state.h"
#include "printing/toolbox/carepanel/virtual_printer_link.h"
#include "printing/ui/alertmon/alertmon.h"

namespace carepanel {
namespace {

constexpr std::int32_t kPortFree = 901;
constexpr std::uint32_t kOutOfMemoryAlert = 0x14002400, kNoProgramAlert = 0x10000011, kShellAlert = 0x10000012;
constexpr std::uint32_t kPortBusyAlert = 0x11060042;
constexpr const char16_t* kAlertSource = u"tbsheet";

void RaiseAlert(HWND window, std::uint32_t code, std::uint16_t line) {
  ToolboxState& state = Toolbox();
  MonDoError(state.monitor, code, line, state.settings.model, window, kAlertSource, 1);
}

}  // namespace

void CToolboxSheet::OnDropFiles(HDROP drop) {
  if (drop_ != nullptr) {  // a drop while one is being printed is ignored
    DragFinish(drop);
    return;
  }
  drop_ = drop;
  dropCount_ = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
  nextDrop_ = 0;
  KillTimer(m_hWnd, kDropTimer);
  SetTimer(m_hWnd, kDropTimer, kDropIntervalMs, nullptr);
  dropTimer_ = true;
  OnDropTick();
}

void CToolboxSheet::OnDropTick() {
  if (drop_ == nullptr) return;
  PrinterList* printers = Toolbox().printers.get();
  PrinterEntry* current = printers != nullptr ? printers->Current() : nullptr;
  VirtualPrinterLink* link = current != nullptr && current->Server() != nullptr ? current->Server()->Link() : nullptr;
  const bool free = link != nullptr && link->PortBusy(current->Port().c_str()) == kPortFree;
  if (!free) {
    if (nextDrop_ == 0) RaiseAlert(m_hWnd, kPortBusyAlert, 1300);
    return;
  }
  if (nextDrop_ < dropCount_) {
    char path[MAX_PATH + 1] = {};
    const UINT n = DragQueryFile(drop_, nextDrop_, path, sizeof path);
    ++nextDrop_;
    // A name that is too long or gone by now gives the shell's failure alert.
    const auto result = n == 0 ? 2
                               : static_cast<INT_PTR>(ShellExecute(m_hWnd, "print", path, nullptr, "", SW_SHOWMINIMIZED).Value());
    if (result <= 32)
      RaiseAlert(m_hWnd, result == 8 ? kOutOfMemoryAlert : result == 31 ? kNoProgramAlert : kShellAlert, 1269);
  }
  if (nextDrop_ >= dropCount_) ReleaseDrop();
}

void CToolboxSheet::ReleaseDrop() {
  if (drop_ != nullptr) DragFinish(drop_);
  drop_ = HDROP();
  dropCount_ = nextDrop_ = 0;
  if (dropTimer_) KillTimer(m_hWnd, kDropTimer);
  dropTimer_ = false;
}

}  // namespace carepanel
