// The client's hidden window of class "ScanAPIWnd": where devgate's
// transfer notices, the scan dialog's close, the error dialog's buttons
// and the OCR launch's reply arrive, turned into the client's notices.
#pragma once

#include "scan/scanport/scan_client_record.h"

namespace scanport {

inline constexpr char kScanWindowClass[] = "ScanAPIWnd";

// The window of a new client, its handle kept in the record; null when it
// could not be made.
HWND CreateScanWindow(ScanClientHandle handle);

// Posts a notice to the client's notify window, retrying while its queue is
// full (dispatching messages between tries), never once the window is gone,
// and giving up after 5000 ms.
void PostNotice(const ScanClient& client, WPARAM code, LPARAM value);

}  // namespace scanport
