// Process tokens and privileges, as set-up programs ask for them: the token
// of the calling process, and privileges that are looked up and enabled.
// Nothing is enforced.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/kernel/handles.h"

struct LUID {
  DWORD LowPart;
  LONG HighPart;
};
using PLUID = LUID*;

struct LUID_AND_ATTRIBUTES {
  LUID Luid;
  DWORD Attributes;
};

struct TOKEN_PRIVILEGES {
  DWORD PrivilegeCount;
  LUID_AND_ATTRIBUTES Privileges[1];
};
using PTOKEN_PRIVILEGES = TOKEN_PRIVILEGES*;

inline constexpr DWORD TOKEN_ADJUST_PRIVILEGES = 0x0020;
inline constexpr DWORD TOKEN_QUERY = 0x0008;
inline constexpr DWORD SE_PRIVILEGE_ENABLED = 0x2;
inline constexpr const char* SE_LOAD_DRIVER_NAME = "SeLoadDriverPrivilege";
inline constexpr DWORD ERROR_NO_SUCH_PRIVILEGE = 1313;

// The token is a handle closed with CloseHandle.
PLATFORM_API BOOL OpenProcessToken(HANDLE process, DWORD access, HANDLE* token);
// Known: "SeLoadDriverPrivilege"; others fail with ERROR_NO_SUCH_PRIVILEGE.
PLATFORM_API BOOL LookupPrivilegeValue(LPCSTR system, LPCSTR name, PLUID luid);
PLATFORM_API BOOL AdjustTokenPrivileges(HANDLE token, BOOL disable_all, PTOKEN_PRIVILEGES state, DWORD size,
                                        PTOKEN_PRIVILEGES previous, LPDWORD needed);
