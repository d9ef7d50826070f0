// What the standard controls share: their state behind the window's first
// extra bytes, notifications to the parent and the classic 3-D look.
#pragma once

#include <string>

#include "platform/dialog/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace lumaro::dialog {

// Keeps a control's state object from WM_NCCREATE to WM_NCDESTROY.
template <typename State>
State* ControlState(HWND hwnd, UINT msg) {
  if (msg == WM_NCCREATE) {
    auto* s = new State();
    SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(s));
    return s;
  }
  auto* s = reinterpret_cast<State*>(GetWindowLongPtr(hwnd, 0));
  if (msg == WM_NCDESTROY && s) {
    SetWindowLongPtr(hwnd, 0, 0);
    delete s;
    return nullptr;
  }
  return s;
}

inline void NotifyParent(HWND hwnd, WORD code) {
  HWND parent = GetParent(hwnd);
  if (parent) {
    SendMessage(parent, WM_COMMAND, MAKELONG(static_cast<WORD>(GetWindowLong(hwnd, GWL_ID)), code), hwnd.Value());
  }
}

inline std::string WindowTextOf(HWND hwnd) {
  int n = GetWindowTextLength(hwnd);
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  GetWindowText(hwnd, text.data(), n + 1);
  text.resize(static_cast<std::size_t>(n));
  return text;
}

// The messages every control answers alike: no separate erasing, its font,
// and a repaint after a new text or enabling. True when handled.
bool CommonControlMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, HFONT& font, LRESULT* result);
// Asks the parent to draw an owner-drawn control.
void SendDrawItem(HWND hwnd, HDC dc, const RECT& rect, UINT type, UINT state);

// A raised (pushed false) or sunken edge two pixels wide.
void DrawEdge3D(HDC dc, const RECT& r, bool sunken);
// The font a control draws with: its own, else the default GUI font.
HFONT ControlFont(HFONT font);
// The text metrics of the font a control draws with.
TEXTMETRICA ControlFontMetrics(HFONT font);
// The height of a line of the control's font (13 when it has none).
int FontLineHeight(HFONT font);
HBRUSH SysBrush(int index);

}  // namespace lumaro::dialog
