// The path adapter: the one place where Windows paths become host paths.
// A drive letter is a folder of the system root ("C:" is "<root>/c"); either
// slash separates; a name that does not exist in the case given is looked up
// case-insensitively; a short (8.3) name is the name itself.
#pragma once

#include <string>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
inline constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
// Accepted by CreateFile and not used: the file is written out as any other.
inline constexpr DWORD FILE_ATTRIBUTE_TEMPORARY = 0x100;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

PLATFORM_API UINT GetWindowsDirectory(LPSTR buffer, UINT size);
PLATFORM_API UINT GetSystemDirectory(LPSTR buffer, UINT size);
PLATFORM_API DWORD GetShortPathName(LPCSTR long_path, LPSTR buffer, DWORD size);
PLATFORM_API DWORD GetFileAttributes(LPCSTR path);
// Only FILE_ATTRIBUTE_READONLY has an effect: it clears the owner's write
// bit, its absence sets it. FALSE with ERROR_FILE_NOT_FOUND when the path
// does not exist.
PLATFORM_API BOOL SetFileAttributes(LPCSTR path, DWORD attributes);
PLATFORM_API DWORD GetCurrentDirectory(DWORD size, LPSTR buffer);
PLATFORM_API BOOL SetCurrentDirectory(LPCSTR path);
// The current drive, 1 for A:, 3 for C:.
PLATFORM_API int _getdrive();
// Looks for `file` (with `extension` added when it has none) in `path`'s
// directories (separated by ';'), or, for a null path, in the default order:
// the program's directory, the current directory, the system directory, the
// Windows directory. The full path's length, or the size needed (terminator
// included) when it does not fit; 0 when it is nowhere.
PLATFORM_API DWORD SearchPath(LPCSTR path, LPCSTR file, LPCSTR extension, DWORD size, LPSTR buffer, LPSTR* file_part);

namespace lumaro {

// The absolute Windows form of a path: drive letter upper case, backslashes,
// "." and ".." resolved against the current directory. Empty for a path the
// layer cannot place (a network path).
PLATFORM_API std::string FullWindowsPath(const std::string& windows_path);
// The host path of a Windows path, each existing component in the case it has
// on disk; components that do not exist yet are kept as given.
PLATFORM_API std::string HostPathOf(const std::string& windows_path);
// The Windows path of a host path below the root's drive folders, else empty.
PLATFORM_API std::string WindowsPathOf(const std::string& host_path);

// Copies `text` into a caller's buffer of `size` characters the way the
// Windows directory functions do: the length copied, or the size needed
// (terminator included) when it does not fit.
PLATFORM_API DWORD CopyPathResult(const std::string& text, LPSTR buffer, DWORD size);

}  // namespace lumaro
