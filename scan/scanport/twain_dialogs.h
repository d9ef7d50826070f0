// The TWAIN variants of the scan dialog, as the data source opens them for
// its session's scan client through the dialog bridge.
#pragma once

#include "platform/windows.h"
#include "scan/scanport/scanport.h"

namespace scanport {

inline constexpr LONG kTwainDialogStart = 1;
inline constexpr LONG kTwainDialogCancel = 2;
inline constexpr LONG kTwainDialogFailed = -1;

// Runs the modal dialog: kTwainDialogStart, kTwainDialogCancel,
// kTwainDialogFailed, or 0 for a bad handle.
LONG OpenModalTwainDialog(ScanClientHandle client, HWND parent);
// Opens the modeless dialog; its Start and Cancel reach `notify` as
// `message` with 1 or 2 through the client's scan window. Null when it
// could not be made.
HWND OpenModelessTwainDialog(ScanClientHandle client, HWND parent, HWND notify, UINT message);
// Destroys the client's modeless dialog; the codes of the bridge's close.
LONG CloseTwainDialog(ScanClientHandle client);

}  // namespace scanport
