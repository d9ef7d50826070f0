// Resources of a module, read from its resource file ("<module>.res" beside
// it) without loading it: string tables, version information, raw data.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

#define MAKEINTRESOURCE(id) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(id))))
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_VERSION MAKEINTRESOURCE(16)

// The string `id` of the module's string tables (the program's for null);
// the length copied, 0 when there is none. Cut to size - 1.
PLATFORM_API int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size);
PLATFORM_API HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type);
PLATFORM_API HGLOBAL LoadResource(HMODULE module, HRSRC resource);
PLATFORM_API LPVOID LockResource(HGLOBAL resource);
PLATFORM_API DWORD SizeofResource(HMODULE module, HRSRC resource);

struct VS_FIXEDFILEINFO {
  DWORD dwSignature;
  DWORD dwStrucVersion;
  DWORD dwFileVersionMS;
  DWORD dwFileVersionLS;
  DWORD dwProductVersionMS;
  DWORD dwProductVersionLS;
  DWORD dwFileFlagsMask;
  DWORD dwFileFlags;
  DWORD dwFileOS;
  DWORD dwFileType;
  DWORD dwFileSubtype;
  DWORD dwFileDateMS;
  DWORD dwFileDateLS;
};

// Version information of any file that has a resource file beside it.
PLATFORM_API DWORD GetFileVersionInfoSize(LPCSTR file, LPDWORD handle);
PLATFORM_API BOOL GetFileVersionInfo(LPCSTR file, DWORD handle, DWORD size, LPVOID data);
// "\\" gives the VS_FIXEDFILEINFO, "\\VarFileInfo\\Translation" the language
// and code page words, "\\StringFileInfo\\<lang><cp>\\<name>" a text.
PLATFORM_API BOOL VerQueryValue(LPCVOID block, LPCSTR sub_block, LPVOID* value, UINT* length);
