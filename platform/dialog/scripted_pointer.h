// The pointer driven as a person would, beyond clicks: drags with Shift or
// Ctrl held (the mouse messages carry MK_SHIFT and MK_CONTROL and the keys
// read as down) and moves with no button, as when the pointer hovers.
// Each call handles what it caused before it returns.
#pragma once

#include <initializer_list>

#include "platform/base/export.h"
#include "platform/base/handles.h"
#include "platform/base/wintypes.h"

namespace lumaro::dialog {

// Drag (scripted_input.h) with the keys `held` (VK_SHIFT, VK_CONTROL) down throughout.
PLATFORM_API void DragHolding(HWND hwnd, POINT from, POINT to, std::initializer_list<int> held, int steps = 4);
// The pointer moved to a point of the client area with no button down.
PLATFORM_API void MovePointer(HWND hwnd, POINT at);

}  // namespace lumaro::dialog
