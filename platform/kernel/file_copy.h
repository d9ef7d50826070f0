// Copying and moving files by Windows path. A move within one file system is
// the host's rename, so a move over an existing file replaces it atomically:
// readers see the old file or the new one, never part of either.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
inline constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x2;
inline constexpr DWORD MOVEFILE_DELAY_UNTIL_REBOOT = 0x4;
inline constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;

// FALSE with ERROR_FILE_EXISTS when `fail_if_exists` and the target exists,
// ERROR_FILE_NOT_FOUND when the source does not; a failed copy leaves no
// part of a new target behind.
PLATFORM_API BOOL CopyFile(LPCSTR existing, LPCSTR target, BOOL fail_if_exists);
// A file or a directory; FALSE with ERROR_ALREADY_EXISTS when the target exists.
PLATFORM_API BOOL MoveFile(LPCSTR existing, LPCSTR target);
inline BOOL MoveFileA(LPCSTR existing, LPCSTR target) { return MoveFile(existing, target); }
// With MOVEFILE_REPLACE_EXISTING an existing file target is replaced (not a
// read-only one: ERROR_ACCESS_DENIED); with
// MOVEFILE_COPY_ALLOWED a file that cannot be renamed there (another file
// system) is copied and its source deleted. With MOVEFILE_DELAY_UNTIL_REBOOT
// nothing moves now: the pair is appended to the value
// "PendingFileRenameOperations" (REG_MULTI_SZ, as the system keeps it) of
// HKLM "System\CurrentControlSet\Control\Session Manager": the source as
// "\??\<path>", then the target, empty for a deletion.
PLATFORM_API BOOL MoveFileEx(LPCSTR existing, LPCSTR target, DWORD flags);

namespace lumaro {
// The system start's part: carries out and clears the pending operations.
PLATFORM_API void RestartForTest();
}  // namespace lumaro
