// What kind of drive a root path names. Every drive letter with a folder in
// the system root is a fixed disk unless a test marks it as a disc; a letter
// without a folder has no root directory.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

inline constexpr UINT DRIVE_UNKNOWN = 0;
inline constexpr UINT DRIVE_NO_ROOT_DIR = 1;
inline constexpr UINT DRIVE_REMOVABLE = 2;
inline constexpr UINT DRIVE_FIXED = 3;
inline constexpr UINT DRIVE_REMOTE = 4;
inline constexpr UINT DRIVE_CDROM = 5;

// "D:", "D:\\" or "D"; DRIVE_NO_ROOT_DIR for anything else.
PLATFORM_API UINT GetDriveType(LPCSTR root);

namespace lumaro {
// Test control, kept in the root: the drive's folder is made and the letter
// answers DRIVE_CDROM from now on (or DRIVE_FIXED again with false).
PLATFORM_API bool SetRootDriveIsDisc(char letter, bool disc);
}  // namespace lumaro
