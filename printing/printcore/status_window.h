// Status messages to the toolbox's status server, and device traps.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/wintypes.h"
#include "printing/printcore/printcore_api.h"

class CSPerPrinter;

extern "C" {
// Finds the status window registered in the machine-wide store under the
// device identifier, a comma and the printer's port (trying `attempts` times,
// 2 seconds apart), posts it the message and returns it; without one the
// cached window is returned (and posted to when it still exists).
PRINTCORE_API HWND PostToStatusWindow(HWND cached, UINT message, WPARAM wParam, CSPerPrinter* printer,
                                      const char16_t* deviceId, std::int32_t attempts);
// Routes a device trap to the management-language binder of its channel;
// without binders there is nothing to route: 0.
PRINTCORE_API std::int32_t PMLTrapMux(WPARAM wParam, LPARAM lParam);
}
