// What a display back end hears of this process's windows, and the input it
// hands to their threads. Without a back end (no display) nothing is heard
// and windows stay headless.
#pragma once

#include "platform/base/export.h"
#include "platform/user/message.h"

namespace lumaro::user {

// Messages a back end posts to a top-level window of the process it serves:
// raw input and repaint requests, which take their final form (the window
// under the pointer, the thread's focus window, a WM_PAINT) only when the
// window's thread retrieves them, as input does on Windows.
inline constexpr UINT kRawInputFirst = 0x03E0;
inline constexpr UINT kRawInputLast = 0x03EF;

struct WindowObserver {
  // A window was shown, hidden, moved, sized or retitled.
  void (*changed)(HWND hwnd);
  void (*destroyed)(HWND hwnd);
  // Part of a window is to be painted again, or has been drawn.
  void (*invalidated)(HWND hwnd);
  void (*drawn)(HWND hwnd);
  // Turns a retrieved raw message into what the thread dispatches (WM_NULL
  // for one handled in place).
  void (*route)(MSG* msg);
};

// Set once by the back end at its start; null until then.
PLATFORM_API void SetWindowObserver(const WindowObserver* observer);
const WindowObserver* Observer();

}  // namespace lumaro::user
