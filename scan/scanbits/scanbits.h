// The colour scan bitmap library: one 24-bit device-independent bitmap at a
// time for the whole system, built from scanned rows fed top row first and
// stored bottom-up after a 40-byte BITMAPINFOHEADER, in one memory block.
//
// Only the process that started the bitmap can use it: in any other process
// the feed, end, get and delete calls answer FALSE (or 0) and touch nothing.
#pragma once

#include "platform/windows.h"

#ifdef SCANBITS_EXPORTS
#define SCANBITS_API LUMARO_EXPORT
#else
#define SCANBITS_API
#endif

extern "C" {

// Starts a bitmap of width x height pixels at `dpi` dots per inch (`unused`
// is ignored); a bitmap this process still holds is released first. FALSE
// when a size is 0 or the block (40 + height x stride bytes, at most 4 GB - 1,
// the header's size field) cannot be had.
SCANBITS_API BOOL bStartColorScanBitmap(WORD width, WORD height, WORD unused, WORD dpi);
// Copies one stride of bytes from `row` into the next row; FALSE once every
// row was fed.
SCANBITS_API BOOL bFeedColorScanBitmap(const void* row);
// TRUE when every row was fed (the bitmap is then finished), else FALSE.
SCANBITS_API BOOL bEndColorScanBitmap();
// The address of the finished bitmap's block (header first; a native
// pointer, HANDLE being a 32-bit table value here), null when none is finished.
SCANBITS_API LPVOID hGetColorScanBitmap();
// Releases the bitmap; FALSE when there was none.
SCANBITS_API BOOL bDeleteColorScanBitmap();

}  // extern "C"
