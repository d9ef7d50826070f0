// FixBmpHeight: a bitmap file's height, and a top-down file made bottom-up
// in its header so that every reader takes its rows the same way.
#pragma once

#include "platform/windows.h"

namespace docscope {

// Reads the first 54 bytes of `path`: for a file beginning "BM", the
// signed 32-bit height at offset 22 (little-endian); when that is negative
// and `write` is set, the header is written back with the height made
// positive (a write of fewer than 54 bytes answers 0). A file that is not a
// bitmap answers 1; one that cannot be opened, or is shorter than 54 bytes,
// 0. A height of -2^31 has no positive value and is left as it is.
LONG FixBmpHeight(const char* path, BOOL write);

}  // namespace docscope
