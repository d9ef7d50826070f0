#include "platform/user/window_frame.h"

#include "platform/shell/app_bar.h"
#include "platform/user/input.h"
#include "platform/user/window.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_table.h"

namespace {
constexpr int kMenuHeight = 19;  // SM_CYMENU
}  // namespace

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD) {
  if (!rect) return FALSE;
  lumaro::user::FrameMetrics f = lumaro::user::FrameOf(style);
  rect->left -= f.border;
  rect->right += f.border;
  rect->top -= f.border + f.caption + (menu ? kMenuHeight : 0);
  rect->bottom += f.border;
  return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

// The foreground window comes first of its band; the application bars hear
// when it covers the whole screen.
BOOL SetForegroundWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  SetActiveWindow(hwnd);
  if (!(GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) lumaro::user::WindowTable::PlaceAfter(hwnd, HWND());
  lumaro::shell::NoteForegroundWindow(hwnd);
  return TRUE;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

BOOL BringWindowToTop(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
