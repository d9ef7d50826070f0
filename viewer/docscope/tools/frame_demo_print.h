// The frame demonstration's printing through the print dialog.
#pragma once

#include <string>

#include "platform/base/wintypes.h"

// Installs the engine's test driver as the default printer, prints page 1
// of the frame's active document by File Print, and writes the page the
// driver received to `png`; false when any step fails.
bool PrintActiveDocument(HWND frame, const std::string& png);
