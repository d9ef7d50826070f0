// CommDlgExtendedError's code of this thread, set by each common dialog
// (internal).
#pragma once

#include "platform/base/wintypes.h"

namespace lumaro::dialog {
void SetExtendedError(DWORD error);
// Sets `error` and answers FALSE, as a failed dialog does.
BOOL FailDialog(DWORD error);
}  // namespace lumaro::dialog
