// The device client "Fax History Log" of fax control: its traps (message
// 2029) tell when the device's own fax log changed (object 21, bit value 2),
// and the next tick runs the device log merge, once no fax is under way.
#pragma once

#include "platform/windows.h"

namespace faxflow {

inline constexpr UINT kMsgHistoryTraps = 2029;

// Registers the client with its traps to `window`; a failure leaves fax
// control running without merges on the device's signal.
void StartHistoryClient(HWND window);
void StopHistoryClient();
// Message 2029: the waiting traps read (unless the low word of lParam is 1,
// the link lost); the merge asked for when object 21 came with bit value 2.
void HistoryTraps(LPARAM lparam);
// No fax under way: the device is free for the upload of its list.
bool DeviceFree();

}  // namespace faxflow
