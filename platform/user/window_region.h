// Window regions: a window's shape, in window coordinates. The window owns
// the region it is given (the caller's handle is no longer its own). Points
// outside it are not the window's: hit tests pass it by, painting stops at
// it, and its picture is transparent outside it. The region stays in the
// owning process; other processes see the window by its rectangle.
#pragma once

#include <optional>

#include "platform/base/export.h"
#include "platform/base/handles.h"
#include "platform/base/wintypes.h"

// Region null removes the shape. Answers nonzero on success.
PLATFORM_API int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw);
// Copies the window's region into `region`: its kind (SIMPLEREGION,
// COMPLEXREGION), or ERROR when the window has none.
PLATFORM_API int GetWindowRgn(HWND hwnd, HRGN region);
// The visible top-level window under a screen point, the first in the Z
// order whose rectangle (and region, for a window of this process) holds it;
// then its deepest child there. Null when none.
PLATFORM_API HWND WindowFromPoint(POINT point);

namespace lumaro::user {
// Whether the window's region (when it has one) holds a point of window
// coordinates; true for a window without a region.
PLATFORM_API bool WindowRegionHolds(HWND hwnd, POINT window_point);
// A copy of the window's region (window coordinates), null when none; the
// caller deletes it.
PLATFORM_API HRGN CopyWindowRegion(HWND hwnd);
// Drops the region of a window being destroyed.
void ForgetWindowRegion(HWND hwnd);
}  // namespace lumaro::user
