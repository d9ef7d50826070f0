// QXFCInit and QXFCTerm, and the status calls of fax_control.h.
#include <cstring>

#include "fax/control/faxflow/control/control_window.h"
#include "fax/control/faxflow/control/fax_control.h"
#include "fax/control/faxflow/control/history_client.h"
#include "fax/control/faxflow/logs/device_merge.h"
#include "fax/control/faxflow/logs/harvest.h"
#include "fax/control/faxflow/machines/fctl_section.h"
#include "fax/control/faxflow/machines/machine_events.h"
#include "fax/control/faxflow/machines/receive_machine.h"
#include "fax/control/faxflow/machines/send_machine.h"
#include "platform/base/byte_order.h"
#include "platform/dialog/dialog.h"

namespace faxflow {
namespace {

constexpr std::size_t kSendInfoNumberAt = 8;
constexpr std::size_t kSendInfoNumberSize = 20;

// Per process: the window runs here; a start is under way.
bool runs_here = false;
bool initialising = false;

// A handle left by a fax control whose process died is no window: it and
// the machines' state are cleared so that fax control can start again.
void ClearDeadControl(FctlSection& f) {
  if (!f.control.window || IsWindow(HWND::FromValue(f.control.window))) return;
  std::memset(&f.send, 0, sizeof f.send);
  std::memset(&f.receive, 0, sizeof f.receive);
  f.send.handle = -1;
  f.control = ControlState{};
}

}  // namespace
}  // namespace faxflow

using namespace faxflow;

extern "C" LONG QXFCInit(HWND progress_window, UINT send_message, UINT receive_message) {
  FctlSection* f = Fctl();
  if (!f || initialising) return 0;
  ClearDeadControl(*f);
  if (f->control.window) return 0;
  initialising = true;
  f->control.active_dialog = 0;
  HWND window = CreateControlWindow();
  if (!window) {
    initialising = false;
    return kFaxControlNoWindow;
  }
  f->control.window = window.Value();
  SendMachineStart(window, progress_window, send_message);
  ReceiveMachineStart(window, progress_window, receive_message);
  LONG result = 0;
  if (!f->send.client || !f->receive.client) {
    SendMachineStop();
    ReceiveMachineStop();
    DestroyControlWindow(window);
    f->control.window = 0;
    result = kFaxControlNoClients;
  } else {
    StartHistoryClient(window);
    SetDeviceFreeTest(DeviceFree);
    ReadHarvestSwitch();
    SetLogRefresh();
    SetTimer(window, kControlTimer, kPollIntervalMs, nullptr);
    runs_here = true;
  }
  initialising = false;
  return result;
}

extern "C" LONG QXFCTerm() {
  // The window, its timer and the device clients belong to the process
  // that started fax control; no other process stops it.
  FctlSection* f = Fctl();
  if (!f || !runs_here || !f->control.window) return kFaxControlNoWindow;
  SendMachineStop();
  ReceiveMachineStop();
  StopHistoryClient();
  SetDeviceFreeTest(nullptr);
  DestroyControlWindow(HWND::FromValue(f->control.window));
  f->control.window = 0;
  runs_here = false;
  return 0;
}

extern "C" LONG IsFaxJobInProgress(WORD* state) {
  FctlSection* f = Fctl();
  WORD bits = 0;
  if (f) {
    SendState s = f->send.state;
    if (s == SendState::kWaiting || s == SendState::kDialing || s == SendState::kActive) bits |= kFaxJobSending;
    if (f->receive.state == ReceiveState::kReceiving) bits |= kFaxJobReceiving;
  }
  if (state) *state = bits;
  return bits;
}

extern "C" LONG IsFaxDialogMessage(LPMSG message) {
  FctlSection* f = Fctl();
  if (!f || !f->control.active_dialog || !message) return 0;
  return IsDialogMessage(HWND::FromValue(f->control.active_dialog), message) ? 1 : 0;
}

extern "C" LONG GetFaxSendInfo(BYTE* buffer) {
  FctlSection* f = Fctl();
  if (!buffer) return 0;
  std::memset(buffer, 0, kFaxSendInfoSize);
  if (!f) return 0;
  lumaro::StoreLE32(buffer, f->send.last_progress);
  std::memcpy(buffer + kSendInfoNumberAt, f->send.fax_number, kSendInfoNumberSize);
  return 0;
}

extern "C" LONG GetFaxReceiveInfo(DWORD* code) {
  FctlSection* f = Fctl();
  if (code) *code = f ? f->receive.last_progress : 0;
  return 0;
}
