// copystage: the colour copy pipe and the job-language start and end of the
// colour print stream (layout in README.md). Each call writes at `out` at
// most `space` bytes and answers how many it wrote, or -1 (nothing written)
// when its bytes do not fit or the call is out of order.
//
// The pipe is one page at a time per thread: iInitColorCopyPipe starts the
// page, iFeedColorCopyPipe takes its rows (pixels x 3 bytes, R, G, B) and
// iEndColorCopyPipe ends it.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

#ifdef COPYSTAGE_EXPORTS
#define COPYSTAGE_API LUMARO_EXPORT
#else
#define COPYSTAGE_API
#endif

extern "C" {

// `rows` -1 leaves the page length open; `pipe2`, `pipe1` and `mode` are the
// copy's colour settings, which this pipe takes as given.
COPYSTAGE_API LONG iInitColorCopyPipe(LONG pixels, LONG rows, LONG pipe2, LONG pipe1, LONG mode, LONG pen,
                                      BYTE* out, LONG space);
COPYSTAGE_API LONG iFeedColorCopyPipe(const BYTE* row, BYTE* out, LONG space);
COPYSTAGE_API LONG iEndColorCopyPipe(BYTE* out, LONG space);
COPYSTAGE_API LONG iStartPJL(BYTE* out, LONG space, LONG pen);
COPYSTAGE_API LONG iEndPJL(BYTE* out, LONG space, LONG pen);

}  // extern "C"
