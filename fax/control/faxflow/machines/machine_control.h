// The machines' share of the fax control window: started and stopped with
// it, its 5-s tick and its messages 2024 to 2027 handed on.
#pragma once

#include "platform/windows.h"

namespace faxflow {

void StartMachines(HWND window, HWND progress_window, UINT progress_message);
void StopMachines();
// The timer tick: the send machine gets event 9 when its event is current
// and an abort was asked, else event 1; the receive machine event 1.
void MachinesTick();
// Messages 2024 to 2027; false for any other.
bool MachinesMessage(UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace faxflow
