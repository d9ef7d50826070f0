// The bridge to scanface's scan dialogs: opening them on the device's saved
// settings and applying a closed dialog's choice to the client.
#pragma once

#include "scan/scanface/scanface.h"
#include "scan/scanport/scan_client_record.h"

namespace scanport {

// The scan window's step when a dialog posts its start (1035 with wParam 1):
// the choice of `dialog` becomes the client's ScanParameters and the keys
// are written. Nothing happens for an object that is no live dialog.
void ApplyDialogChoice(ScanClient& client, ScanDialogObject dialog);

// For the TWAIN data source. Modal: 1 start, 2 Cancel, -1 failure, 0 bad
// handle. Modeless: the dialog's window, or null.
LONG DisplayModalTwainDialog(ScanClientHandle client, HWND parent);
HWND DisplayModelessTwainDialog(ScanClientHandle client, HWND parent, HWND notify, UINT message);

// Destroys a scan dialog the client left open, before its hidden window goes.
void CloseLeftDialog(ScanClient& client);

}  // namespace scanport
