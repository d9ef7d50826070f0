// Window properties: named handles kept with a window in the root's window
// table, so that every process of the root reads what any process set on any
// window, and gone with the window (however its process ended). A name is a
// string (at most 127 characters, compared regardless of case) or an atom
// (MAKEINTATOM): an integer atom n is the name "#n", a string atom its text.
// A value is a HANDLE, 32 bits here, which travels whole; what it names is
// the setting process's business (a kernel handle means something only in
// the process that holds it, so a pointer does not fit).
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

using PROPENUMPROC = BOOL(CALLBACK*)(HWND hwnd, LPCSTR name, HANDLE data);

// FALSE for a window that is gone, a bad name, or a full pool.
PLATFORM_API BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data);
// Null when the window is gone or has no such property.
PLATFORM_API HANDLE GetProp(HWND hwnd, LPCSTR name);
// Removes the property and answers its value; null when there was none.
PLATFORM_API HANDLE RemoveProp(HWND hwnd, LPCSTR name);
// Calls `proc` for each property (an integer atom's name as MAKEINTATOM)
// until it answers FALSE; answers its last answer, -1 when there are none.
PLATFORM_API int EnumProps(HWND hwnd, PROPENUMPROC proc);
