// The send machine: takes the due task out of the queue, checks the number
// and the delays with the device, downloads the pages through a device
// transfer, redials, falls back to black and white, and ends the task with
// its result. Driven only by the fax control window's events; its state is
// the shared section's.
#pragma once

#include "fax/control/faxflow/machines/fctl_section.h"
#include "platform/windows.h"

namespace faxflow {

// Registers the send client and starts Ready (Off when it cannot).
void SendMachineStart(HWND window, HWND progress_window, UINT progress_message);
// Event 3, then the client goes.
void SendMachineStop();
void SendMachineEvent(int event);
// Message 2024 (kind, value) and 2025 (trap information).
void SendMachineTransferNote(WPARAM kind, LPARAM value);
void SendMachineTraps(LPARAM info);
SendState CurrentSendState();
// Whether a send event is current (a task picked and not yet ended).
bool SendEventCurrent();

}  // namespace faxflow
