// The desktop services the prompt asks for, in one place: high contrast,
// the application bar of its edge, its window region and its place in the
// z-order of top-level windows.
#pragma once

#include <vector>

#include "apps/homebase/autoprompt/placement.h"
#include "platform/shell/app_bar.h"
#include "platform/user/move_loop.h"
#include "platform/windows.h"

namespace homebase::autoprompt {

// The application bar's notification message.
inline constexpr UINT kBarCallbackMessage = 3024;

bool HighContrastOn();

// Registers the window as an application bar; false when the shell refuses.
bool RegisterBar(HWND window);
void RemoveBar(HWND window);
// The position the shell grants the bar at `edge` for the proposed rectangle.
RECT QueryBarPos(HWND window, Edge edge, RECT proposed);
void SetBarPos(HWND window, Edge edge, RECT rect);
void ActivateBar(HWND window);

// The floating window's polygon as its region (winding fill); empty removes it.
void SetPromptRegion(HWND window, const std::vector<POINT>& polygon);
bool HasPromptRegion(HWND window);

}  // namespace homebase::autoprompt
