// The shell's special folders, of which the Start menu's Programs folder is
// kept: the folder below the root's Windows directory, made when it is
// missing, handed out as an item ID list (folder_browser.h) that the caller
// reads with SHGetPathFromIDList and frees with CoTaskMemFree. Not in
// windows.h, as on Windows.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/shell/folder_browser.h"

inline constexpr int CSIDL_PROGRAMS = 0x0002;  // "<Windows directory>\Start Menu\Programs"

// S_OK with a new list in *list; E_INVALIDARG (and null) for another folder,
// E_FAIL when the folder cannot be made.
PLATFORM_API HRESULT SHGetSpecialFolderLocation(HWND owner, int folder, LPITEMIDLIST* list);
