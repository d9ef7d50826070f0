// The date and time dialog of a pending fax's new send time. The fax log's
// own dialog call is reached through this one entry, which a host (or a
// test's stand-in) may replace.
#pragma once

#include "platform/windows.h"

namespace faxjournal {

// 0 and the chosen time (seconds since 1970) when the dialog ended with OK.
using RescheduleDialogCall = LONG (*)(HWND parent, DWORD time, DWORD* chosen);

LONG DisplayRescheduleDialog(HWND parent, DWORD time, DWORD* chosen);
// The call in force from now on; null puts the built-in one back.
void SetRescheduleDialogCall(RescheduleDialogCall call);

}  // namespace faxjournal
