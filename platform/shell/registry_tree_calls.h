// The shell's light-weight registry calls: a key deleted with all its
// subkeys, and one value deleted by key path.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/kernel/registry.h"

// Deletes `subkey` of `key` with everything below it; ERROR_FILE_NOT_FOUND
// when it does not exist.
PLATFORM_API DWORD SHDeleteKey(HKEY key, LPCSTR subkey);
// Deletes the value `value` of the key `subkey` of `key`.
PLATFORM_API DWORD SHDeleteValue(HKEY key, LPCSTR subkey, LPCSTR value);
