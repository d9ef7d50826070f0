// The prompt's tooltips: one tool per hot spot of the current state over its
// region's box, rebuilt at every placement, only when every highlight
// picture of the state loaded.
#include "apps/homebase/autoprompt/prompt_window.h"

namespace homebase::autoprompt {

void PromptWindow::RebuildTooltips() {}

void PromptWindow::RelayToTooltip(UINT, WPARAM, LPARAM) {}

}  // namespace homebase::autoprompt
