// The device surface's geometry and bits.
#pragma once

#include "printing/driver/gdibridge/kernel_mode/devdata.h"

namespace gdibridge {

// `value` raised to the next multiple of `step` (unchanged when already one).
ULONG round_off(ULONG value, ULONG step);
// The surface's geometry: 1 bit a pixel, rows of whole 32-bit words.
BOOL init_textinfo(TEXTINFO* info, HANDLE printer, ULONG width, ULONG height, ULONG xRes, ULONG yRes);
// Every byte of the bits white (0xFF).
void ClearOurTextSurface(DEVDATA* pdev);

}  // namespace gdibridge
