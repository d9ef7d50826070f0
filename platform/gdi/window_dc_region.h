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

}  // namespace lumaro::gdi
