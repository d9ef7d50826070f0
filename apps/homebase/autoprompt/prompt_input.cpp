// The prompt's mouse, keys and timer, and the run of a hot spot's command
// with its report back (3029).
#include <string>

#include "apps/homebase/autoprompt/hot_keys.h"
#include "apps/homebase/autoprompt/prompt_shell.h"
#include "apps/homebase/autoprompt/prompt_window.h"

namespace homebase::autoprompt {
namespace {

// Turns mouse, key and timer messages into highlight changes and posted requests to run a hot
// spot. Runs go through kMsgRunHotSpot, so an input handler returns before the command starts.
// busy_ holds back new input while a command is under way, until it returns or OnCommandDone
// arrives. keyboard_ marks a highlight set by Tab, which neither the timer nor a mouse move
// outside the hot spots may clear.
constexpr int kShiftKey = 0x10;

}  // namespace

// Takes client coordinates. Where regions overlap the lowest index wins, and a spot whose region
// could not be created is passed over.
int PromptWindow::HotSpotAt(POINT client) const {
  for (std::size_t i = 0; i < spots_.size(); ++i)
    if (spots_[i].region && PtInRegion(spots_[i].region, client.x, client.y)) return static_cast<int>(i);
  return kNoHotSpot;
}

void PromptWindow::SetHighlight(int spot) {
  if (spot == highlight_) return;
  // Both the spot losing the highlight and the one gaining it need repainting. Either index may be
  // kNoHotSpot, hence the range test.
  for (int old : {highlight_, spot})
    if (old >= 0 && old < static_cast<int>(spots_.size())) InvalidateRect(hwnd_, &spots_[old].rect, FALSE);
  highlight_ = spot;
  OutputDebugString(("homebase: auto-prompt highlight " + std::to_string(spot + 1) + "\n").c_str());
}

void PromptWindow::OnMouseMove(POINT client) {
  if (busy_) return;
  int spot = HotSpotAt(client);
  if (spot != kNoHotSpot) {
    keyboard_ = false;
    SetHighlight(spot);
  } else if (!keyboard_) {
    SetHighlight(kNoHotSpot);
  }
  bool was_shown = hand_shown_;
  hand_shown_ = spot != kNoHotSpot;
  SetCursor(hand_shown_ && hand_ ? hand_ : LoadCursor(HINSTANCE(), IDC_ARROW));
  // Reported only on the change to the hand, not on each move within a hot spot.
  if (hand_shown_ && !was_shown) ReportCursor();
}

// The cursor now shown, by its hot spot: there is no screen to see it on.
void PromptWindow::ReportCursor() {
  ICONINFO info{};
  HCURSOR shown = GetCursor();
  if (!shown || !GetIconInfo(shown, &info)) return;
  // GetIconInfo hands out new bitmaps that the caller owns; undeleted, they would leak at each
  // report.
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  OutputDebugString(("homebase: auto-prompt cursor " + std::string(shown == hand_ ? "hand" : "other") + " hot spot " +
                     std::to_string(info.xHotspot) + "," + std::to_string(info.yHotspot) + "\n")
                        .c_str());
}

void PromptWindow::OnLeftButtonDown(POINT client) {
  if (busy_) return;
  int spot = HotSpotAt(client);
  if (spot == kNoHotSpot) return;
  // Set before posting, so that a second click arriving ahead of the posted message is ignored.
  busy_ = true;
  keyboard_ = false;
  PostMessage(hwnd_, kMsgRunHotSpot, static_cast<WPARAM>(spot), 0);
}

// The key of a hot spot's accelerator, Tab and Shift+Tab round the hot
// spots, Enter the highlighted one. False leaves the key to the default.
bool PromptWindow::OnKeyDown(UINT key) {
  if (key == VK_TAB) {
    if (busy_) return true;
    keyboard_ = true;
    // The high bit of GetKeyState means the key is down, which makes the result negative.
    bool backward = GetKeyState(kShiftKey) < 0;
    SetHighlight(NextHighlight(highlight_, static_cast<int>(spots_.size()), backward));
    return true;
  }
  if (key == VK_RETURN) {
    if (!busy_ && highlight_ != kNoHotSpot) PostMessage(hwnd_, kMsgRunHotSpot, static_cast<WPARAM>(highlight_), 0);
    return true;
  }
  std::vector<char> accelerators;
  for (const HotSpot& spot : Spots()) accelerators.push_back(spot.accelerator);
  int spot = HotSpotForKey(key, accelerators);
  // While busy, an accelerator is swallowed without running; a key that matches no hot spot goes
  // to the default.
  if (spot == kNoHotSpot || busy_) return spot != kNoHotSpot;
  PostMessage(hwnd_, kMsgRunHotSpot, static_cast<WPARAM>(spot), 0);
  return true;
}

// The body drags the window: with the primary button down outside every hot
// spot the hit test answers the caption.
LRESULT PromptWindow::OnHitTest(LPARAM lparam) {
  // The casts through short keep the sign, as screen coordinates are negative left of or above the
  // primary monitor.
  POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
  ScreenToClient(hwnd_, &at);
  // Without the button test, plain moves over the body would count as caption moves and no
  // WM_MOUSEMOVE would come to clear the highlight.
  if (GetKeyState(VK_LBUTTON) < 0 && HotSpotAt(at) == kNoHotSpot) return HTCAPTION;
  return HTCLIENT;
}

void PromptWindow::OnTimer() {
  POINT cursor{};
  RECT r{};
  GetCursorPos(&cursor);
  GetWindowRect(hwnd_, &r);
  // No mouse move arrives once the pointer has left the window, so the timer looks for that case.
  if (!PtInRect(&r, cursor)) PostMessage(hwnd_, kMsgUnhighlight, 0, 0);
}

void PromptWindow::OnUnhighlight() {
  if (!busy_) {
    hand_shown_ = false;
    SetCursor(LoadCursor(HINSTANCE(), IDC_ARROW));
  }
  if (!keyboard_) SetHighlight(kNoHotSpot);
}

void PromptWindow::RunHotSpot(int spot) {
  if (spot < 0 || spot >= static_cast<int>(Spots().size())) {
    // OnLeftButtonDown has already set busy_; left set, it would block all further input.
    busy_ = false;
    return;
  }
  busy_ = true;
  OutputDebugString(("homebase: auto-prompt run " + std::to_string(spot + 1) + "\n").c_str());
  CommandRunner::Outcome outcome = runner_.Run(Spots()[spot].command, hwnd_);
  // busy_ stays set here and is cleared in OnCommandDone, when the command has reported its end.
  if (outcome.reports_back) {
    SetCursor(LoadCursor(HINSTANCE(), IDC_WAIT));
    return;
  }
  busy_ = false;
  OutputDebugString("homebase: auto-prompt not busy\n");
  if (IsWindowVisible(hwnd_) && !on_demand_) SetForegroundWindow(hwnd_);
}

void PromptWindow::OnCommandDone(WPARAM wparam, LPARAM lparam) {
  runner_.Finished();
  // The prompt returns only after a zero wparam and with a document still available; on demand it
  // is not brought back.
  if (wparam == 0 && !on_demand_ && client_ && vdiUIMIsDocumentAvailable(client_)) Show();
  busy_ = false;
  OutputDebugString("homebase: auto-prompt not busy\n");
  SetCursor(LoadCursor(HINSTANCE(), IDC_ARROW));
  // A nonzero lparam leaves the foreground and the focus where they are.
  if (IsWindowVisible(hwnd_) && lparam == 0 && !on_demand_) {
    SetForegroundWindow(hwnd_);
    SetFocus(hwnd_);
  }
}

}  // namespace homebase::autoprompt
