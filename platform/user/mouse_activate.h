// WM_MOUSEACTIVATE: a click asks the window under the mouse whether it
// activates before the button message goes to it. A child's default
// answer is its parent's, so a pane can keep its frame's active view.
#pragma once

#include "platform/base/wintypes.h"

inline constexpr UINT WM_MOUSEACTIVATE = 0x0021;
inline constexpr int MA_ACTIVATE = 1;
inline constexpr int MA_ACTIVATEANDEAT = 2;
inline constexpr int MA_NOACTIVATE = 3;
inline constexpr int MA_NOACTIVATEANDEAT = 4;
