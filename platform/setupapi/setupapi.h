// Device installation: the devices of a class, their driver keys and their
// removal. A device is a key NNNN below HKLM
// "System\CurrentControlSet\Enum\Root\<class>" ("Class", "ClassGUID", and
// "Driver" naming its driver key "{GUID}\NNNN" below
// "System\CurrentControlSet\Control\Class", which holds "DriverDesc").
// No hardware is behind it.
#pragma once

#include <string>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/registry.h"
#include "platform/ole/guid.h"

using HDEVINFO = HANDLE;
using LPGUID = GUID*;

struct SP_DEVINFO_DATA {
  DWORD cbSize;
  GUID ClassGuid;
  DWORD DevInst;
  ULONG_PTR Reserved;
};
using PSP_DEVINFO_DATA = SP_DEVINFO_DATA*;

inline constexpr DWORD DIGCF_PRESENT = 0x2;
inline constexpr DWORD DICS_FLAG_GLOBAL = 0x1;
inline constexpr DWORD DIREG_DEV = 0x1;
inline constexpr DWORD DIREG_DRV = 0x2;
inline constexpr DWORD DIF_REMOVE = 0x5;

// The stand-in gives every class name one GUID of its own.
PLATFORM_API BOOL SetupDiClassGuidsFromName(LPCSTR class_name, LPGUID list, DWORD list_size, PDWORD required);
// INVALID_HANDLE_VALUE on failure.
PLATFORM_API HDEVINFO SetupDiGetClassDevs(const GUID* class_guid, LPCSTR enumerator, HWND parent, DWORD flags);
// FALSE with ERROR_NO_MORE_ITEMS past the last device.
PLATFORM_API BOOL SetupDiEnumDeviceInfo(HDEVINFO set, DWORD index, PSP_DEVINFO_DATA data);
// DIREG_DRV opens the device's driver key; INVALID_HANDLE_VALUE's key on failure.
PLATFORM_API HKEY SetupDiOpenDevRegKey(HDEVINFO set, PSP_DEVINFO_DATA data, DWORD scope, DWORD profile,
                                       DWORD key_type, REGSAM access);
// DIF_REMOVE deletes the device key and its driver key.
PLATFORM_API BOOL SetupDiCallClassInstaller(DWORD function, HDEVINFO set, PSP_DEVINFO_DATA data);
PLATFORM_API BOOL SetupDiDestroyDeviceInfoList(HDEVINFO set);

namespace lumaro {
// Adds a device of `class_name` whose driver key's "DriverDesc" is
// `description`; answers its device key below HKLM.
PLATFORM_API std::string AddDeviceForTest(const std::string& class_name, const std::string& description);
}  // namespace lumaro
