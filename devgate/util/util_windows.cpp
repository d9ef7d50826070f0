// Placing windows: the work area, keeping a rectangle inside bounds, moving
// a window to an edge or the middle of its bounds, and dialog items.
#include "devgate/devgate_utils.h"

namespace {

constexpr UINT kHorizontal = 0xF0, kLeft = 0x10, kCentreX = 0x20, kRight = 0x40;
constexpr UINT kVertical = 0x0F, kTop = 0x01, kCentreY = 0x02, kBottom = 0x04;
constexpr UINT kInParent = 0x100, kNotInParent = 0x200;

}  // namespace

extern "C" {

void SetDlgItemEnable(HWND dialog, int id, BOOL enable) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) return;
  if ((IsWindowEnabled(item) != FALSE) != (enable != FALSE)) EnableWindow(item, enable);
}

void GetWorkArea(LPRECT area) {
  if (!area) return;
  DWORD version = GetVersion();
  unsigned major = LOBYTE(LOWORD(version)), minor = HIBYTE(LOWORD(version));
  bool has_work_area = major > 3 || (major == 3 && minor >= 95);
  if (!has_work_area || !SystemParametersInfo(SPI_GETWORKAREA, 0, area, 0))
    *area = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

void KeepInsideRect(LPRECT rect, LPCRECT bounds) {
  if (!rect) return;
  RECT b;
  if (bounds) {
    b = *bounds;
  } else {
    GetWorkArea(&b);
  }
  auto shift = [&](LONG dx, LONG dy) {
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
  };
  if (rect->right > b.right) shift(b.right - rect->right, 0);
  if (rect->bottom > b.bottom) shift(0, b.bottom - rect->bottom);
  if (rect->left < b.left) shift(b.left - rect->left, 0);
  if (rect->top < b.top) shift(0, b.top - rect->top);
}

BOOL PositionWindow(HWND hwnd, UINT flags) {
  RECT r;
  if (!GetWindowRect(hwnd, &r)) return FALSE;
  RECT bounds;
  HWND parent = GetParent(hwnd);
  if ((flags & kInParent) && !(flags & kNotInParent) && parent) {
    GetWindowRect(parent, &bounds);
  } else {
    GetWorkArea(&bounds);
  }
  LONG width = r.right - r.left, height = r.bottom - r.top;
  LONG x = r.left, y = r.top;
  switch (flags & kHorizontal) {
    case kLeft: x = bounds.left; break;
    case kCentreX: x = bounds.left + (bounds.right - bounds.left - width) / 2; break;
    case kRight: x = bounds.right - width; break;
    default: break;
  }
  switch (flags & kVertical) {
    case kTop: y = bounds.top; break;
    case kCentreY: y = bounds.top + (bounds.bottom - bounds.top - height) / 2; break;
    case kBottom: y = bounds.bottom - height; break;
    default: break;
  }
  RECT placed{x, y, x + width, y + height};
  KeepInsideRect(&placed, nullptr);
  POINT at{placed.left, placed.top};
  // A child moves in its parent's client coordinates.
  if ((GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) && parent) ScreenToClient(parent, &at);
  return SetWindowPos(hwnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // extern "C"
