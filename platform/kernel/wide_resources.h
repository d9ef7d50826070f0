// Strings of a module's string tables as UTF-16, for the modules written in
// wide text. A resource script is UTF-8 text, so a stored string is read as
// UTF-8; a string that is not (bytes written with \x escapes in the root's
// code page) is read in the root's code page.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

// The characters copied (cut to size - 1), 0 when there is no such string.
PLATFORM_API int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size);
