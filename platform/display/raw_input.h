// The raw messages the display posts to a top-level window, and how they
// become the window messages its thread dispatches.
#pragma once

#include <cstdint>

#include "platform/user/window_observer.h"

namespace lumaro::display {

// Paint what is pending and put the picture on the screen (kPaintAll: the
// whole window and its frame first, as after it was shown or resized).
inline constexpr UINT kRawPaint = user::kRawInputFirst;
inline constexpr WPARAM kPaintAll = 1;
// A mouse event at a point of the screen (LPARAM: x and y, signed 16 bits).
inline constexpr UINT kRawMouse = user::kRawInputFirst + 1;
// A key: WPARAM the virtual key, LPARAM 1 pressed, 0 released.
inline constexpr UINT kRawKey = user::kRawInputFirst + 2;
// The window manager's close button.
inline constexpr UINT kRawClose = user::kRawInputFirst + 3;

enum MouseKind : std::uint8_t { kPress = 1, kRelease = 2, kMotion = 3 };
enum MouseButton : std::uint8_t { kNoButton = 0, kLeft = 1, kMiddle = 2, kRight = 3, kWheelUp = 4, kWheelDown = 5 };

inline WPARAM MouseWord(MouseKind kind, MouseButton button) {
  return static_cast<WPARAM>(kind) | (static_cast<WPARAM>(button) << 8);
}

// Routes a retrieved raw message on the window's own thread.
void RouteRaw(MSG* msg);

}  // namespace lumaro::display
