// Directories and file searches by Windows path: making and removing
// directories, deleting files, and listing a directory's entries that match
// a wildcard pattern ("*" any run of characters, "?" any one character,
// compared regardless of case; "*.*" and a trailing ".*" also match names
// without an extension). A symbolic link is reported as a reparse point,
// with the directory attribute when it points at a directory; removing or
// deleting it removes the link, never what it points at.
#pragma once

#include <string>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/registry.h"

inline constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x400;

struct WIN32_FIND_DATA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
};
using LPWIN32_FIND_DATA = WIN32_FIND_DATA*;

// INVALID_HANDLE_VALUE when nothing matches (ERROR_FILE_NOT_FOUND) or the
// directory does not exist (ERROR_PATH_NOT_FOUND). Entries come in name
// order, "." and ".." first where the directory has them (not at a drive's
// root), as Windows lists them.
PLATFORM_API HANDLE FindFirstFile(LPCSTR pattern, LPWIN32_FIND_DATA data);
// FALSE with ERROR_NO_MORE_FILES after the last entry.
PLATFORM_API BOOL FindNextFile(HANDLE search, LPWIN32_FIND_DATA data);
PLATFORM_API BOOL FindClose(HANDLE search);

// FALSE with ERROR_ALREADY_EXISTS when the name exists, ERROR_PATH_NOT_FOUND
// when its parent does not.
PLATFORM_API BOOL CreateDirectory(LPCSTR path, LPSECURITY_ATTRIBUTES attributes);
// Only an empty directory (ERROR_DIR_NOT_EMPTY otherwise), or a link.
PLATFORM_API BOOL RemoveDirectory(LPCSTR path);
// A file or a link; ERROR_ACCESS_DENIED for a directory.
PLATFORM_API BOOL DeleteFile(LPCSTR path);
// MoveFile and MoveFileEx are in file_copy.h.

namespace lumaro {
// Whether `name` matches the wildcard `pattern` as FindFirstFile matches them.
PLATFORM_API bool MatchesFilePattern(const std::string& pattern, const std::string& name);
}  // namespace lumaro
