// ScrollWindowEx and ScrollWindow: the client area's pixels moved in the
// window's picture, and what they uncover invalidated for the window to
// paint.
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/rect.h"
#include "platform/paint/paint.h"
#include "platform/user/input.h"
#include "platform/user/scroll_bars.h"
#include "platform/user/window.h"

namespace {

// The parts of `all` outside `kept` (both within the same client area): the
// rows above and below it, then the columns beside it.
std::vector<RECT> Uncovered(const RECT& all, const RECT& kept) {
  if (IsRectEmpty(&kept)) return IsRectEmpty(&all) ? std::vector<RECT>{} : std::vector<RECT>{all};
  std::vector<RECT> parts = {
      {all.left, all.top, all.right, kept.top},
      {all.left, kept.bottom, all.right, all.bottom},
      {all.left, kept.top, kept.left, kept.bottom},
      {kept.right, kept.top, all.right, kept.bottom},
  };
  std::erase_if(parts, [](const RECT& r) { return r.right <= r.left || r.bottom <= r.top; });
  return parts;
}

// Copies the client pixels of `to` from `to` less (dx, dy), through a
// bitmap of its own so the source is read before it is overwritten.
void MovePixels(HWND hwnd, const RECT& to, int dx, int dy) {
  int w = to.right - to.left, h = to.bottom - to.top;
  if (w <= 0 || h <= 0) return;
  HDC dc = GetDC(hwnd);
  if (!dc) return;
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP bits = CreateCompatibleBitmap(dc, w, h);
  HGDIOBJ old = SelectObject(mem, bits);
  BitBlt(mem, 0, 0, w, h, dc, to.left - dx, to.top - dy, SRCCOPY);
  BitBlt(dc, to.left, to.top, w, h, mem, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteObject(bits);
  DeleteDC(mem);
  ReleaseDC(hwnd, dc);
}

void MoveChildren(HWND hwnd, int dx, int dy) {
  std::vector<HWND> children;
  for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  for (HWND c : children) {
    RECT r{};
    GetWindowRect(c, &r);
    MoveWindow(c, r.left - origin.x + dx, r.top - origin.y + dy, r.right - r.left, r.bottom - r.top, FALSE);
  }
}

}  // namespace

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update_region, LPRECT update,
                   UINT flags) {
  RECT client{};
  if (!GetClientRect(hwnd, &client)) return ERROR;
  RECT area = client, limit = client;
  if (scroll) IntersectRect(&area, scroll, &client);
  if (clip) IntersectRect(&limit, clip, &client);
  RECT all{};
  IntersectRect(&all, &area, &limit);
  RECT moved = area;
  OffsetRect(&moved, dx, dy);
  RECT kept{};
  IntersectRect(&kept, &moved, &all);
  MovePixels(hwnd, kept, dx, dy);
  // A part waiting to be painted moves with the pixels it stands for.
  lumaro::paint::ScrollUpdateRegion(hwnd, all, dx, dy);
  if (flags & SW_SCROLLCHILDREN) MoveChildren(hwnd, dx, dy);
  std::vector<RECT> uncovered = Uncovered(all, kept);
  RECT bounds{};
  if (update_region) SetRectRgn(update_region, 0, 0, 0, 0);
  for (const RECT& r : uncovered) {
    UnionRect(&bounds, &bounds, &r);
    if (flags & SW_INVALIDATE) InvalidateRect(hwnd, &r, (flags & SW_ERASE) ? TRUE : FALSE);
    if (update_region) {
      HRGN part = CreateRectRgn(r.left, r.top, r.right, r.bottom);
      CombineRgn(update_region, update_region, part, RGN_OR);
      DeleteObject(part);
    }
  }
  if (update) *update = bounds;
  return uncovered.empty() ? NULLREGION : (uncovered.size() == 1 ? SIMPLEREGION : COMPLEXREGION);
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
  // Without a rectangle the children move with the pixels.
  UINT flags = SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN);
  return ScrollWindowEx(hwnd, dx, dy, scroll, clip, HRGN(), nullptr, flags) != ERROR;
}
