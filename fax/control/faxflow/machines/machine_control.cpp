// The fax control window's share of machine_control.h.
#include "fax/control/faxflow/machines/machine_control.h"

#include "fax/control/faxflow/machines/fctl_section.h"
#include "fax/control/faxflow/machines/machine_events.h"
#include "fax/control/faxflow/machines/receive_machine.h"
#include "fax/control/faxflow/machines/send_machine.h"
#include "fax/control/pcfaxcore/pcfaxcore.h"

namespace faxflow {

void StartMachines(HWND window, HWND progress_window, UINT progress_message) {
  SendMachineStart(window, progress_window, progress_message);
  ReceiveMachineStart(window, progress_window, progress_message);
}

void StopMachines() {
  SendMachineStop();
  ReceiveMachineStop();
}

// Both machines are driven from here even when no message arrives. An abort request reaches the
// send machine only through this tick, and it replaces that tick's poll.
void MachinesTick() {
  FctlSection* f = Fctl();
  // The order of the tests matters: the section must be mapped and an event current before its
  // handle is used. A zero or negative answer counts as no abort.
  bool abort = f && SendEventCurrent() && Send_ToBeAborted(static_cast<DWORD>(f->send.handle)) > 0;
  SendMachineEvent(abort ? kEvAbort : kEvPoll);
  ReceiveMachineEvent(kEvPoll);
}

// True means the message belonged to the machines, even if they did nothing with it.
bool MachinesMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case kMsgSendTransfer: SendMachineTransferNote(wparam, lparam); return true;
    case kMsgSendTraps: SendMachineTraps(lparam); return true;
    case kMsgReceiveTransfer: ReceiveMachineTransferNote(wparam, lparam); return true;
    case kMsgReceiveTraps: return true;  // the receive client's traps are not acted on
    default: return false;
  }
}

}  // namespace faxflow
