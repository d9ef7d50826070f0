/*
 * Looks up, enables and hit-tests child windows by reading the shared window table and each
 * window's long values, and keeps no state of its own. Changing the enabled state and hit testing
 * both send messages, so window procedures run in the middle of those calls.
 */
#include "platform/paint/child_windows.h"

#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_table.h"

HWND GetDlgItem(HWND dialog, int id) {
  for (const auto& rec : lumaro::user::WindowTable::List()) {
    if (rec.parent != dialog || !(rec.style & WS_CHILD)) continue;
    if (GetWindowLong(rec.hwnd, GWL_ID) == id) return rec.hwnd;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) { return static_cast<int>(GetWindowLong(hwnd, GWL_ID)); }

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  BOOL was_disabled = (style & WS_DISABLED) ? TRUE : FALSE;
  DWORD next = enable ? style & ~WS_DISABLED : style | WS_DISABLED;
  // WM_ENABLE goes out only on a real change, and after the style is stored, so its handler
  // already sees the new state.
  if (next != style) {
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(next));
    SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  }
  return was_disabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  return IsWindow(hwnd) && !(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & WS_DISABLED);
}

namespace lumaro::paint {

HWND ChildFromPointHit(HWND parent, POINT p) {
  RECT origin{};
  GetWindowRect(parent, &origin);
  lumaro::user::FrameMetrics f = lumaro::user::FrameOf(static_cast<DWORD>(GetWindowLong(parent, GWL_STYLE)));
  // Table rectangles are in screen coordinates. With the parent at (100, 50), border 1 and caption
  // 18, client point (5, 5) becomes (106, 74).
  POINT screen{origin.left + f.border + p.x, origin.top + f.border + f.caption + p.y};
  // Later windows lie above earlier ones.
  auto all = lumaro::user::WindowTable::List();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    DWORD style = static_cast<DWORD>(GetWindowLong(it->hwnd, GWL_STYLE));
    if (it->parent != parent || !(style & WS_CHILD) || !(style & WS_VISIBLE)) continue;
    const RECT& r = it->rect;
    // Right and bottom edges are exclusive, so touching siblings never both claim a point.
    if (screen.x < r.left || screen.x >= r.right || screen.y < r.top || screen.y >= r.bottom) continue;
    LRESULT hit = SendMessage(it->hwnd, WM_NCHITTEST, 0, MAKELONG(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    if (hit == HTTRANSPARENT) continue;
    return it->hwnd;
  }
  return parent;
}

}  // namespace lumaro::paint
