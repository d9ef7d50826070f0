// What the driver tells the engine about its device: GDIINFO and DEVINFO,
// built from the devmode's geometry. Both are the engine's native records;
// at most the size the engine gives is written.
#pragma once

#include "printing/driver/gdibridge/kernel_mode/devdata.h"

namespace gdibridge {

// Also makes dmPrintQuality and dmYResolution follow the private resolutions.
void SetGDIINFO(GDIINFO* info, ULONG size, NTDEVMODE* devmode);
void SetDEVINFO(DEVINFO* info, ULONG size, NTDEVMODE* devmode, HPALETTE palette);

}  // namespace gdibridge
