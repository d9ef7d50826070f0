// The "ColorPCL" module: the second image processor of the colour copies
// (`cpGetFuncPtrs`, the table of imageproc.h), the transform that turns a
// fax page's rows into the colour print stream (`ipGetXformTable`), and the
// printer-language table of the colour print jobs (`iCopyGetFuncPtrs`),
// whose entries 4 and 5 write the job start and the job end. The stream's
// layout is in platform/copystage/README.md.
#pragma once

#include "platform/imageproc/imageproc.h"

// The printer-language table. `size` is 2 plus 4 per entry (22), a version
// tag over the native pointers. Every entry takes (output, space, pen) and
// answers the bytes written, negative when they do not fit.
using CpJobEntry = LONG (*)(BYTE* out, LONG space, LONG pen);
struct CpJobTable {
  WORD size;
  CpJobEntry entry1, entry2, entry3;  // never called by the suite: null
  CpJobEntry jobStart;                // entry 4
  CpJobEntry jobEnd;                  // entry 5
};
inline constexpr WORD kCpJobTableSize = 22;

// Answers 512 with the table filled; the wrong size is refused.
using CpGetFuncPtrs = WORD (*)(ImageProcTable* table);
using CpGetXformTable = WORD (*)(IpXformTable* table);
// 0 with the table filled; -1 for a table whose size is not 22.
using CpCopyGetFuncPtrs = LONG (*)(CpJobTable* table);

// The transform's parameters: 0 unused, 1 unused (1), 2 the pen class, 3 the
// most rows a page may print (0: all), 4 the colour space of its input
// (below). Its input is rows of 8-bit grey or 24-bit colour at the traits'
// resolution; its output one page of the stream per input page.
inline constexpr int kCpParamPen = 2;
inline constexpr int kCpParamMaxRows = 3;
inline constexpr int kCpParamInputSpace = 4;
// Input spaces: sRGB (grey: its value in all three), or a colour fax's
// T.42 CIELAB (grey: L alone), which the stream's R, G, B are made from.
inline constexpr DWORD kCpInputSrgb = 0;
inline constexpr DWORD kCpInputT42Lab = 1;
