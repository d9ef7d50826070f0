// The poll thread: after the device was lost, the library's only thread
// watches the port for the device's return, asked by the device window's
// reconnect timer. Per process.
#pragma once

#include <cstdint>

#include "devgate/devgate.h"

namespace devgate {

// The device window's question: starts the thread for the record's port
// and model when none runs; 0 (and the thread stopped) once the device has
// answered with the same model, -1 while it has not.
LONG VdiPollForDevice(const std::uint8_t* record);
// Stops the thread: sets its stop flag and waits for it up to 5000 ms of the
// root clock. A thread still inside a device-ID read after that is left to
// end by itself; it holds nothing of the record or of this process's table.
void VdiStopPollThread();
// Whether a thread is running (for the diagnostic view and tests).
bool VdiPollThreadRunning();

// The check the thread repeats: 0 when the port's device ID names `model`
// (MDL compared without case), -1 when it differs or cannot be read.
LONG VdiCheckDevice(WORD port, const char* model);

}  // namespace devgate
