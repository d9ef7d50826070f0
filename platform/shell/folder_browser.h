// The shell's folder browser. There is no screen to show it on: a responder
// of the process answers it as a person would (a test sets it), and without
// one it is cancelled. The folder chosen comes back as an item ID list of
// this process, read with SHGetPathFromIDList and freed with CoTaskMemFree.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

inline constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
inline constexpr UINT BIF_DONTGOBELOWDOMAIN = 0x0002;
inline constexpr UINT BIF_EDITBOX = 0x0010;
inline constexpr UINT BIF_NEWDIALOGSTYLE = 0x0040;

// An item of the shell's name space: here always a folder of the file system.
struct ITEMIDLIST;
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;
using BFFCALLBACK = int(CALLBACK*)(HWND, UINT, LPARAM, LPARAM);

struct BROWSEINFO {
  HWND hwndOwner;
  LPCITEMIDLIST pidlRoot;  // null: the desktop
  LPSTR pszDisplayName;    // out: the chosen folder's name, MAX_PATH bytes of room
  LPCSTR lpszTitle;        // the text above the tree
  UINT ulFlags;
  BFFCALLBACK lpfn;        // not called: there is no dialog to tell of
  LPARAM lParam;
  int iImage;
};
using LPBROWSEINFO = BROWSEINFO*;

// The chosen folder, or null when cancelled.
PLATFORM_API LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFO info);
// The list's folder as a path into `path` (MAX_PATH bytes); FALSE for a null list.
PLATFORM_API BOOL SHGetPathFromIDList(LPCITEMIDLIST list, LPSTR path);
PLATFORM_API LPVOID CoTaskMemAlloc(std::size_t size);
PLATFORM_API void CoTaskMemFree(LPVOID block);

namespace lumaro::shell {

// What the person sees (owner, title, flags) and chooses: a folder's
// Windows path, or nothing to cancel.
using FolderBrowserResponder = std::function<std::optional<std::string>(const BROWSEINFO& info)>;
// Null removes the responder.
PLATFORM_API void SetFolderBrowserResponder(FolderBrowserResponder responder);

}  // namespace lumaro::shell
