// The temporary folder and unique temporary file names: "C:\WINDOWS\TEMP\"
// below the root, so every root has its own.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

// The temporary folder with a trailing backslash, made when missing: its
// length, or the size needed (terminator included) when the buffer is short.
PLATFORM_API DWORD GetTempPathA(DWORD size, LPSTR buffer);
// "<path>\<up to 3 prefix characters><4 hex digits>.TMP" into `buffer`
// (MAX_PATH characters). With `unique` 0 the number is chosen and the file is
// created, new and empty, so that no other caller gets the same name; else
// the name is only formed. The number used, or 0 with the last error set.
PLATFORM_API UINT GetTempFileNameA(LPCSTR path, LPCSTR prefix, UINT unique, LPSTR buffer);
