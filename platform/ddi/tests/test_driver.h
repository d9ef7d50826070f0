// A recording printer driver for the engine's tests, loaded by the engine as
// "lmtdrv.dll" (and as "lmtkm.dll", which claims to be a kernel-mode driver).
// What it hooks, declares and does comes from its printer's data:
//   "Hooks"     DWORD  HOOK_ flags of its surface (default none)
//   "Caps"      DWORD  GCAPS_ flags (default none)
//   "Format"    DWORD  BMF_ format of its surface (default BMF_24BPP)
//   "Palette"   DWORD  PAL_ mode of its device palette (default PAL_RGB;
//                      PAL_BITFIELDS is 5-6-5)
//   "Page"      SZ     "width,height" in pixels (default "120,90")
//   "Resolution" DWORD dots per inch both ways (default 300)
//   "Bands"     SZ     band origins "x,y;x,y;..." (none: no banding)
//   "BandSize"  SZ     "width,height" of a banding surface (default the page)
//   "Punt"      DWORD  1: each hooked entry draws with the matching Eng* call
//   "Fail"      SZ     names of entries that answer FALSE (or fail), comma-separated:
//                      EnablePDEV, ZeroRes, ZeroStyle, StartBanding, EndlessBands,
//                      StartDocEvent, FillPath, StrokePath, CurvedStrokePath,
//                      CurvedFillPath, StrokeAndFillPath, LineTo, BitBlt
//   "EventQuality" DWORD  non-zero: DrvDocumentEvent hands out a devmode with
//                      that dmPrintQuality for create and reset events
//   "Reenter"   DWORD  1: DrvTextOut makes a printer DC of its own printer,
//                      counts its fonts and deletes it
//   "Quiet"     DWORD  1: the drawing entries return at once, pages are not
//                      kept (for benchmarks)
// Its configuration entries: DrvDocumentEvent and, without a sheet,
// DrvDocumentPropertySheets (a public devmode, orientation, copies, collate).
// It logs every entry with the contents of the engine objects it was given,
// one line an entry, and keeps the page each DrvSendPage or last band ends.
#pragma once

#include <cstdint>

// Exported for the tests (GetProcAddress of the loaded module).
using TestDriverLogFn = const char* (*)();             // the log since the last clear, lines ending in '\n'
using TestDriverClearFn = void (*)();                    // clears the log
using TestDriverPageFn = const uint8_t* (*)(int* width, int* height);  // the last page, 24-bit RGB rows
