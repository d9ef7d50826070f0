// alertbox's message box and status dialog, reached through the printer
// object library's VP_GetOSBinary as the printing system loads it. A use
// count follows the alerts that show; once bound, the module stays loaded.
#pragma once

#include <cstdint>

#include "platform/windows.h"

namespace alertmon {

using VorneMessageBoxProc = int (*)(HWND owner, DWORD style, DWORD device_id, DWORD picture, HMODULE module,
                                    LPCSTR text, LPCSTR headline, UINT type);
using VorneStatusDialogProc = HWND (*)(HWND owner, DWORD style, DWORD device_id, DWORD picture, HMODULE module,
                                       LPCSTR text, LPCSTR headline, UINT type, UINT notify_message);

struct AlertboxEntries {
  VorneMessageBoxProc message_box = nullptr;
  VorneStatusDialogProc status_dialog = nullptr;
};

// Binds alertbox when needed and raises the use count; false (nothing
// raised) when the module or one of its entries is missing.
bool AcquireAlertbox(AlertboxEntries& entries);
// Lowers the use count.
void ReleaseAlertbox();

}  // namespace alertmon
