// Mailing a file through the America Online client by driving its windows:
// the client's main window found or started, and a file attached to a new
// mail with the sequence of the installed version.
#pragma once

#include "platform/windows.h"

// The client's main window ("AOL Frame25", "America  Online"), restored or
// brought up when it runs, else the main window of the program started from
// `programPath`; nullptr when neither.
HWND FindOrStartAol(LPCSTR programPath);
// Attaches `filePath` to a new mail in the client of `aolWindow` with the
// sequence of the installed version; stops silently at a missing window.
void AttachFileInAol(HWND aolWindow, LPCSTR filePath);
void AttachFileInAol30(HWND aolWindow, LPCSTR filePath);
void AttachFileInAol40(HWND aolWindow, LPCSTR filePath);
void AttachFileInAol50(HWND aolWindow, LPCSTR filePath);
