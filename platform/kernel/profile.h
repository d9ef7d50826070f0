// The profile functions over INI files. A bare file name lies in the Windows
// directory; other names go through the path adapter. Sections and keys are
// found regardless of case; values come back trimmed of blanks with their
// quotes kept. A value that does not fit is cut and answered as size - 1, a
// list (of sections or keys, each ended by a zero, the list by a second zero)
// as size - 2. Writes replace the file as a whole under a lock, so a crash
// leaves the old or the new file and two writers lose neither's key.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

PLATFORM_API DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer,
                                           DWORD size, LPCSTR file);
PLATFORM_API UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT default_value, LPCSTR file);
// A section's "key=value" lines, each ended by a zero and the list by a
// second one, cut as the lists above.
PLATFORM_API DWORD GetPrivateProfileSection(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR file);
// A null value deletes the key, a null key the section; all null flushes.
PLATFORM_API BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);

// The same on win.ini in the Windows directory.
PLATFORM_API DWORD GetProfileString(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer, DWORD size);
PLATFORM_API UINT GetProfileInt(LPCSTR section, LPCSTR key, INT default_value);
PLATFORM_API BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);
