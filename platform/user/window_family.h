// Which windows a window lies in. A child window lies in its parent's client
// area; the table's parent of a pop-up or top-level window is its owner,
// which it does not lie in, so the chain ends at the top-level window.
#pragma once

#include "platform/user/window.h"
#include "platform/user/window_table.h"

namespace lumaro::user {

// The window that `rec`'s window lies in; none for a top-level window.
inline HWND ContainerOf(const WindowRecord& rec) { return (rec.style & WS_CHILD) ? rec.parent : HWND(); }

// Whether the window and every window it lies in below its top-level window
// have WS_VISIBLE (true for a top-level window); the top-level window goes to
// *top. False for a window that is gone.
bool VisibleBelowTopLevel(HWND hwnd, HWND* top);

}  // namespace lumaro::user
