// One X connection per process that shows top-level windows: an X window
// per visible top-level window of the process, the backing bitmap's pixels
// put on it, and the X events of the process's windows posted to their
// threads as raw messages.
#pragma once

#include "platform/base/export.h"
#include "platform/base/handles.h"
#include "platform/base/wintypes.h"

#include <cstdint>

namespace lumaro::display {

// Whether this process shows its windows on an X display (DISPLAY set and
// the server reached); false until the first window shows.
PLATFORM_API bool OnDisplay();
// The X window that shows a top-level window, 0 for none.
PLATFORM_API std::uint32_t XWindowOf(HWND hwnd);

// For the raw message routing, on the window's thread.
void PutPicture(HWND top);
void PaintDone(HWND top);
// Drawing between these is the routing's own repaint: it asks for no other.
void BeginOwnPaint();
void EndOwnPaint();

}  // namespace lumaro::display
