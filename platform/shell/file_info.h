// What the shell tells of a file (SHGetFileInfo): the name it shows and the
// file's own icon, read from the file's resource file without loading it.
// There is no system image list, no type names and no folder attributes.
#pragma once

#include "platform/base/export.h"
#include "platform/base/handles.h"
#include "platform/base/wintypes.h"

inline constexpr UINT SHGFI_LARGEICON = 0x000000;
inline constexpr UINT SHGFI_SMALLICON = 0x000001;
inline constexpr UINT SHGFI_USEFILEATTRIBUTES = 0x000010;
inline constexpr UINT SHGFI_ICON = 0x000100;
inline constexpr UINT SHGFI_DISPLAYNAME = 0x000200;

struct SHFILEINFO {
  HICON hIcon;        // SHGFI_ICON: the caller's, freed with DestroyIcon
  int iIcon;          // always 0: there is no system image list
  DWORD dwAttributes;
  CHAR szDisplayName[MAX_PATH];
  CHAR szTypeName[80];
};

// Fills what `flags` asks for and answers non-zero; 0 for a file that does
// not exist (unless SHGFI_USEFILEATTRIBUTES), a record smaller than
// SHFILEINFO, or, with SHGFI_ICON, a file without an icon of its own (hIcon
// null; the caller shows a standard icon).
// - SHGFI_DISPLAYNAME: the file's name as the folder stores it, without its
//   directory (the shell here shows every extension).
// - SHGFI_ICON: the first icon resource of the file at the system's icon
//   size, or with SHGFI_SMALLICON at the small icon size.
PLATFORM_API DWORD_PTR SHGetFileInfo(LPCSTR path, DWORD attributes, SHFILEINFO* info, UINT size, UINT flags);
