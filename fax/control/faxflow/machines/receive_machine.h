// The receive machine: keeps an upload armed into a fresh receive
// directory, reads the fax header, and queues each reception, however it
// ended, in the receive and log queues; then arms again.
#pragma once

#include "fax/control/faxflow/machines/fctl_section.h"
#include "platform/windows.h"

namespace faxflow {

// Registers the receive client and arms (Off when either fails).
void ReceiveMachineStart(HWND window, HWND progress_window, UINT progress_message);
// Event 3, Stop, and the client goes.
void ReceiveMachineStop();
void ReceiveMachineEvent(int event);
// Message 2026 (kind, value).
void ReceiveMachineTransferNote(WPARAM kind, LPARAM value);
ReceiveState CurrentReceiveState();

// The reception time of a fax header's seconds: taken as UTC, broken down
// so and read back as local time.
DWORD LocalReceptionTime(DWORD header_seconds);

}  // namespace faxflow
