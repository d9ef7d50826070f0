// What the library keeps per process: its module, its resource module, its
// view of the shared area "QXLMSAPI" and its two client lists, the debug
// INI path, and whether the start-up succeeded. A process that changes
// roots (a test between its cases) leaves the old root's state and starts
// again in the new one at its next call.
#pragma once

#include "foundation/suitecommon/suitecommon.h"
#include "platform/windows.h"

namespace scanport {

BOOL AttachProcess(HINSTANCE instance);
void DetachProcess();

// Follows a root change; true when the library is started in the current
// root. Every export asks this first and answers as for a bad handle when
// it is false.
bool Started();

HINSTANCE LibraryInstance();
// The module of every text, picture and box ("ScanIOInfc", or the library).
HMODULE ResourceModule();
DWORD SharedArea();
// The first list belongs to the TWAIN data source, the second to scan clients.
ClientList TwainClientList();
ClientList ScanClientList();
LPCSTR DebugIniPath();

}  // namespace scanport
