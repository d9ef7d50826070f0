// The uninstall library's exports, called by the outside uninstaller engine
// around its own removal of the installed files: UninstInitialize before,
// UninstUnInitialize after. The engine finds them by name in "cleanaway.dll".
// Both take two 32-bit values and a text: with a value non-zero the install
// directory comes from the process's command line (its "-c" file), else the
// text is the directory.
#pragma once

#include "platform/base/wintypes.h"

// -1 when the user cancels the options dialog; 0 otherwise (also when, on
// Windows NT, the service control manager cannot be opened: nothing is done then).
LONG WINAPI UninstInitialize(DWORD value1, DWORD value2, LPCSTR text);
// Always 0.
LONG WINAPI UninstUnInitialize(DWORD value1, DWORD value2, LPCSTR text);

using UninstExport = LONG(WINAPI*)(DWORD, DWORD, LPCSTR);
