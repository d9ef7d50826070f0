// The TWAIN variants of the scan dialog for the data source: the dialog
// library's TWAIN dialogs through the bridge, which seeds them from the
// device's settings and applies a started choice to the client.
#include "scan/scanport/twain_dialogs.h"

#include "scan/scanport/scan_dialog_bridge.h"

namespace scanport {

LONG OpenModalTwainDialog(ScanClientHandle client, HWND parent) {
  LONG result = DisplayModalTwainDialog(client, parent);
  return result == kTwainDialogStart || result == kTwainDialogCancel || result == 0 ? result : kTwainDialogFailed;
}

HWND OpenModelessTwainDialog(ScanClientHandle client, HWND parent, HWND notify, UINT message) {
  return DisplayModelessTwainDialog(client, parent, notify, message);
}

LONG CloseTwainDialog(ScanClientHandle client) { return ScnCloseUserInfc(client); }

}  // namespace scanport
