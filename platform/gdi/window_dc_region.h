// A window's DC made with the region it may draw on, for the window layer
// that has worked the region out already (kept from the DC before).
#pragma once

#include "platform/base/export.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/region.h"

namespace lumaro::gdi {

// A DC drawing into `bitmap`, with device (0, 0) at `origin` of the bitmap and
// drawing limited to `visible` (device coordinates).
PLATFORM_API HDC CreateDCOnBitmap(HBITMAP bitmap, POINT origin, Region visible, HWND window);

// Puts a window DC given back by its window back as CreateDCOnBitmap made it
// on `bitmap` at `origin` with `visible`, so that its window's next DC can be
// this one: the drawing attributes and saved states go, the region is set
// again where it differs. False (the DC left as it was) for a DC of another
// bitmap or place, or no window DC.
PLATFORM_API bool ResetWindowDC(HDC hdc, HBITMAP bitmap, POINT origin, const Region& visible);

}  // namespace lumaro::gdi
