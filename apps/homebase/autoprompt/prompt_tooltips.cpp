// The prompt's tooltips: a "tooltips_class32" window named "TOOLTIP", one
// tool per hot spot of the current state over its region's box, rebuilt at
// every placement, only when every highlight picture of the state loaded.
#include "apps/homebase/autoprompt/prompt_window.h"
#include "platform/dialog/tooltips.h"

namespace homebase::autoprompt {

// Keeps one tooltip control in step with the current hot spots. RebuildTooltips creates it when
// needed, empties it and adds a tool for each spot, with the index as its id; it must follow
// LoadStatePictures, whose regions it reads. RelayToTooltip passes on the mouse messages, which
// the control does not see by itself.
void PromptWindow::RebuildTooltips() {
  if (!tooltip_ || !IsWindow(tooltip_)) {
    tooltip_ = CreateWindowEx(0, TOOLTIPS_CLASS, "TOOLTIP", WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, hwnd_, nullptr,
                              instance_, nullptr);
    if (!tooltip_) return;
  }
  int count = static_cast<int>(SendMessage(tooltip_, TTM_GETTOOLCOUNT, 0, 0));
  // Tools are deleted by id from 0 upwards. The extra kSkinMaxTools reaches ids beyond the count,
  // and the loop stops once the control is empty.
  for (int i = 0; i < count + kSkinMaxTools; ++i) {
    TOOLINFO old{};
    old.cbSize = sizeof old;
    old.hwnd = hwnd_;
    old.uId = static_cast<UINT_PTR>(i);
    SendMessage(tooltip_, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&old));
    if (SendMessage(tooltip_, TTM_GETTOOLCOUNT, 0, 0) == 0) break;
  }
  // The old tools are already gone, so one missing picture leaves the state without tooltips.
  for (const SpotRuntime& run : spots_)
    if (!run.highlight.bitmap) return;
  const std::vector<HotSpot>& spots = Spots();
  for (std::size_t i = 0; i < spots.size() && i < spots_.size(); ++i) {
    TOOLINFO tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = hwnd_;
    tool.uId = static_cast<UINT_PTR>(i);
    // The box is in client coordinates, as a tool's rectangle has to be.
    GetRgnBox(spots_[i].region, &tool.rect);
    tool.hinst = instance_;
    tool.lpszText = const_cast<LPSTR>(spots[i].tooltip.c_str());
    SendMessage(tooltip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&tool));
  }
  SendMessage(tooltip_, TTM_ACTIVATE, TRUE, 0);
}

void PromptWindow::RelayToTooltip(UINT msg, WPARAM wparam, LPARAM lparam) {
  if (!tooltip_ || (msg != WM_MOUSEMOVE && msg != WM_LBUTTONDOWN && msg != WM_LBUTTONUP)) return;
  MSG relayed{};
  relayed.hwnd = hwnd_;
  relayed.message = msg;
  relayed.wParam = wparam;
  relayed.lParam = lparam;
  // lparam holds client coordinates, but the pt of a MSG is in screen coordinates, hence the
  // conversion.
  relayed.pt = POINT{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
  ClientToScreen(hwnd_, &relayed.pt);
  SendMessage(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

}  // namespace homebase::autoprompt
