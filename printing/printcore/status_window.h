// Status messages to the toolbox's status server, and device traps.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/wintypes.h"
#include "printing/printcore/printcore_api.h"

class CSPerPrinter;

extern "C" {
// Finds the status window registered in the machine-wide store under the
// device identifier (at most 40 units), a comma and the printer's port
// without a trailing colon (trying `attempts` times, 2 seconds apart), posts
// it the message and returns it; without one (a stored value that is not a
// decimal window number, or a window that is gone) the cached window is
// returned, and posted to when it still exists.
PRINTCORE_API HWND PostToStatusWindow(HWND cached, UINT message, WPARAM wParam, CSPerPrinter* printer,
                                      const char16_t* deviceId, std::int32_t attempts);
// Routes a device trap (message 1030 with wParam 0) to the binders of this
// process: each reads its channel's waiting change reports and posts its
// window 1030 with the kinds to query (16 levels, 17 expiry flags; 1 when
// its device was lost). 0.
PRINTCORE_API std::int32_t PMLTrapMux(WPARAM wParam, LPARAM lParam);
}
