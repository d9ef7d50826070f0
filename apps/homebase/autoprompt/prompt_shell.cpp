// The prompt's desktop services through the platform's calls.
#include "apps/homebase/autoprompt/prompt_shell.h"

namespace homebase::autoprompt {

bool HighContrastOn() { return false; }

bool RegisterBar(HWND) { return true; }
void RemoveBar(HWND) {}
RECT QueryBarPos(HWND, Edge, RECT proposed) { return proposed; }
void SetBarPos(HWND, Edge, RECT) {}
void ActivateBar(HWND) {}

void SetPromptRegion(HWND, const std::vector<POINT>&) {}
bool HasPromptRegion(HWND) { return false; }

}  // namespace homebase::autoprompt
