// What a window's own scroll bars keep, and the pieces the default window
// procedure works them with (internal). The bars' geometry and look are
// drawn with the controls (platform/dialog/window_scroll_bars.cpp).
#pragma once

#include <functional>

#include "platform/user/scroll_bars.h"

namespace lumaro::user {

struct ScrollBarState {
  int min = 0;
  int max = 0;
  UINT page = 0;
  int pos = 0;
  UINT disabled = 0;  // ESB_DISABLE_ bits
  bool tracking = false;  // the thumb is being dragged
  int track_pos = 0;
  int grab = 0;  // where the thumb was taken, from its leading edge
};

// A copy of the bar's state (all zero for one never set).
ScrollBarState ScrollStateOf(HWND hwnd, int bar);
// Changes it, then keeps the page within the range and the position within
// the range less the page.
void ChangeScrollState(HWND hwnd, int bar, const std::function<void(ScrollBarState&)>& change);
void ForgetScrollState(HWND hwnd);
// Whether the window shows the bar (its style, and not an edit).
bool ScrollBarShown(HWND hwnd, int bar);

// What a point of the window (window coordinates) on the bar asks for: an
// SB_ request (SB_THUMBTRACK on the thumb), or -1 (off the bar, or a
// greyed arrow).
int ScrollRequestAt(HWND hwnd, int bar, POINT window_point);
// The position that puts the thumb's leading edge at `lead` (window
// coordinates along the bar).
int ScrollPosForThumbAt(HWND hwnd, int bar, int lead);

// The default window procedure's part: hit tests on the bars, clicks on
// them and thumb drags. True when the message was the bars'.
bool DefScrollBarMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result);

}  // namespace lumaro::user
