// Modules: the program and the shared objects of the process, known by their
// Windows file names below the root's program directory. LoadLibrary opens
// the real shared object installed there under its Windows name;
// GetProcAddress looks names and ordinals up in the module's export table.
#pragma once

#include <string>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

// A generic function pointer (void (*)(): what the compiler accepts as a cast
// source to any function type without warning).
using FARPROC = void (*)();

PLATFORM_API HMODULE LoadLibrary(LPCSTR name);
PLATFORM_API BOOL FreeLibrary(HMODULE module);
// A name below 0x10000 (MAKEINTRESOURCE-style) is an ordinal.
PLATFORM_API FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// Null for the program.
PLATFORM_API HMODULE GetModuleHandle(LPCSTR name);
PLATFORM_API DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size);
// Modules here get no thread attach or detach calls: nothing to switch off.
// FALSE (ERROR_INVALID_HANDLE) only for a null module.
PLATFORM_API BOOL DisableThreadLibraryCalls(HMODULE module);

namespace lumaro {
// The module that holds `address` (code or data), the program when none does.
PLATFORM_API HMODULE ModuleOfAddress(const void* address);
// Host path of a module's file, empty for an unknown handle.
PLATFORM_API std::string ModuleHostPath(HMODULE module);
}  // namespace lumaro
