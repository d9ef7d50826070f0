// The older read, write and seek calls on an HFILE (OpenFile's handle), as the band
// renderer reads its spool file with them.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/kernel/files.h"

// Moves the file position: origin 0 from the start, 1 from the current
// position, 2 from the end. The new position, or HFILE_ERROR.
PLATFORM_API LONG _llseek(HFILE file, LONG offset, int origin);
// Reads up to `bytes` bytes at the file position: the count read (less than
// asked only at the end of the file), or HFILE_ERROR as a UINT.
PLATFORM_API UINT _lread(HFILE file, LPVOID buffer, UINT bytes);
// Writes the bytes at the file position: the count written (less than asked
// when the disk is full), or HFILE_ERROR as a UINT.
PLATFORM_API UINT _lwrite(HFILE file, LPCSTR buffer, UINT bytes);
