// Library and resource loading, and what the printing system asks of the system.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "printing/common/basekit_api.h"

using CSProc = void (*)();

extern "C" {
// 0, or -2800. A plain load is tried first, then the file in the printer
// driver directory.
BASEKIT_API std::int32_t CSLoadLibrary(const char16_t* fileName, HMODULE* place);
BASEKIT_API std::int32_t CSDrvLoadLibrary(const char16_t* fileName, HMODULE* place);
// 0, or -2801.
BASEKIT_API std::int32_t CSFreeLibrary(HMODULE module);
// 0, or -2802 with the place null.
BASEKIT_API std::int32_t CSGetProcAddress(HMODULE module, const char* entryName, CSProc* place);

// The resource calls for the neutral language. Names and types are 8-bit text
// or MAKEINTRESOURCE numbers.
BASEKIT_API HRSRC CSFindResource(HMODULE module, const char* name, const char* type);
BASEKIT_API std::uint32_t CSSizeofResource(HMODULE module, HRSRC resource);
BASEKIT_API HGLOBAL CSLoadResource(HMODULE module, HRSRC resource);
BASEKIT_API void* CSLockResource(HGLOBAL resource);
BASEKIT_API std::int32_t CSUnlockResource(HGLOBAL resource);
BASEKIT_API std::int32_t CSFreeResource(HGLOBAL resource);

// 0 unknown, 1 Win32s, 2 Windows 9x, 3 Windows NT.
BASEKIT_API std::int32_t CSGetOSVersion();
// 1 when a floating-point unit answers (always on the processors this runs on).
BASEKIT_API std::int32_t CSHaveFloatingPoint();
// 2 386, 3 486, 4 later, 5 later with MMX, 6 another architecture.
BASEKIT_API std::int32_t CSSystemArchitecture();
}
