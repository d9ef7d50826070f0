// Making every level of a directory path.
#pragma once

#include "platform/windows.h"

namespace scanport {

// Option bit 0: the path is replaced by its short form in its own buffer
// (emptied when that does not fit or cannot be had).
inline constexpr DWORD kDirectoryPathShortForm = 0x01;

// Walks the path (at most 259 characters), making each part that ends at a
// backslash or at the path's end when it is missing, drive part included;
// non-zero when the (possibly shortened) path is then an existing directory.
BOOL CreateDirectoryPath(LPSTR path, DWORD options);

}  // namespace scanport
