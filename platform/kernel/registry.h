// The registry: a store per hive in a file below the root ("registry/"),
// shared by every process and rewritten crash-safely as a whole under a lock.
// Names are compared regardless of case. Key handles are per process.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/kernel/handles.h"

using REGSAM = DWORD;
using PHKEY = HKEY*;

struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};
using PFILETIME = FILETIME*;

inline constexpr HKEY HKEY_CLASSES_ROOT = HKEY::FromValue(0x80000000u);
inline constexpr HKEY HKEY_CURRENT_USER = HKEY::FromValue(0x80000001u);
inline constexpr HKEY HKEY_LOCAL_MACHINE = HKEY::FromValue(0x80000002u);

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

PLATFORM_API LONG RegCreateKeyEx(HKEY key, LPCSTR subkey, DWORD reserved, LPSTR key_class, DWORD options,
                                 REGSAM access, LPSECURITY_ATTRIBUTES attributes, PHKEY result,
                                 LPDWORD disposition);
PLATFORM_API LONG RegOpenKeyEx(HKEY key, LPCSTR subkey, DWORD options, REGSAM access, PHKEY result);
PLATFORM_API LONG RegCloseKey(HKEY key);
PLATFORM_API LONG RegQueryValueEx(HKEY key, LPCSTR value_name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                  LPDWORD data_size);
PLATFORM_API LONG RegSetValueEx(HKEY key, LPCSTR value_name, DWORD reserved, DWORD type, const BYTE* data,
                                DWORD data_size);
PLATFORM_API LONG RegDeleteValue(HKEY key, LPCSTR value_name);
// Refuses (ERROR_ACCESS_DENIED) a key that has subkeys.
PLATFORM_API LONG RegDeleteKey(HKEY key, LPCSTR subkey);
PLATFORM_API LONG RegEnumKey(HKEY key, DWORD index, LPSTR name, DWORD name_size);
PLATFORM_API LONG RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, LPDWORD name_size, LPDWORD reserved,
                               LPSTR key_class, LPDWORD class_size, PFILETIME last_write);
PLATFORM_API LONG RegEnumValue(HKEY key, DWORD index, LPSTR name, LPDWORD name_size, LPDWORD reserved,
                               LPDWORD type, LPBYTE data, LPDWORD data_size);

namespace lumaro {
// Test hook: the next `count` value queries of this process answer
// ERROR_INVALID_PARAMETER.
PLATFORM_API void FailRegistryQueries(int count);
}  // namespace lumaro
