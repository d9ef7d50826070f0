// propdeck's two file pickers and the hidden owner of the scan picker, which
// takes the dialog's Help to the help link of the client's device.
#pragma once

#include <string>

#include "devgate/devgate.h"
#include "platform/windows.h"

// Any file, printed on the device through the shell's "print": 1 when the
// shell took it, else 0 (a box told why).
int WINAPI PRINT_PrintDialogBox(HWND owner, VdiClient client);
// The print picker's hook: relabels OK "&Print".
UINT_PTR CALLBACK PRINT_HookProc(HWND hook, UINT message, WPARAM wparam, LPARAM lparam);
// An image file opened in the viewer: TRUE when a file was chosen.
BOOL WINAPI SCAN_ScanOpenDialogBox(HWND owner, VdiClient client);
// The hidden owner's procedure: the dialog's help message opens link 7012.
LRESULT CALLBACK PROP_ScanOpenParentWndProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// The scan picker for the caller, then (reply, 0, 0) posted to it; 0 without a client.
BOOL WINAPI PROP_DisplayOpenScanDir(HWND caller, UINT reply);

namespace propdeck {
// The text the print picker shows for a shell result of 32 or less.
std::string ShellPrintErrorText(UINT result);
// The scan picker's text for a viewer start result below 32.
std::string ViewerStartErrorText(UINT result);
}  // namespace propdeck
