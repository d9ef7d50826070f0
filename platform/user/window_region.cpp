// Window regions, kept per process beside the window (a region is a drawing
// object of the owning process), and the window under a screen point.
#include "platform/user/window_region.h"

#include <map>
#include <mutex>

#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/paint/paint.h"
#include "platform/user/local_window.h"
#include "platform/user/window.h"
#include "platform/user/window_table.h"

namespace lumaro::user {
namespace {

struct Regions {
  std::mutex lock;
  std::map<std::uint32_t, gdi::Region> by_window;
};

Regions& Table() {
  static auto* regions = new Regions;  // kept as long as the process
  return *regions;
}

std::optional<gdi::Region> RegionOf(HWND hwnd) {
  Regions& t = Table();
  std::lock_guard guard(t.lock);
  auto it = t.by_window.find(hwnd.Value());
  if (it == t.by_window.end()) return std::nullopt;
  return it->second;
}

bool Holds(const WindowRecord& rec, POINT screen) {
  if (screen.x < rec.rect.left || screen.x >= rec.rect.right || screen.y < rec.rect.top ||
      screen.y >= rec.rect.bottom)
    return false;
  return WindowRegionHolds(rec.hwnd, POINT{screen.x - rec.rect.left, screen.y - rec.rect.top});
}

// The deepest visible child of `parent` holding the point, first in Z order.
HWND DeepestChild(HWND parent, POINT screen) {
  for (HWND child : WindowTable::Children(parent)) {
    auto rec = WindowTable::Find(child);
    if (rec && (rec->style & WS_VISIBLE) && Holds(*rec, screen)) return DeepestChild(child, screen);
  }
  return parent;
}

}  // namespace

bool WindowRegionHolds(HWND hwnd, POINT window_point) {
  std::optional<gdi::Region> region = RegionOf(hwnd);
  return !region || region->Contains(window_point.x, window_point.y);
}

HRGN CopyWindowRegion(HWND hwnd) {
  std::optional<gdi::Region> region = RegionOf(hwnd);
  if (!region) return HRGN();
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  if (auto object = gdi::FindAs<gdi::RegionObject>(copy, gdi::ObjectKind::Region)) object->region = *region;
  return copy;
}

void ForgetWindowRegion(HWND hwnd) {
  Regions& t = Table();
  std::lock_guard guard(t.lock);
  t.by_window.erase(hwnd.Value());
}

}  // namespace lumaro::user

using namespace lumaro;

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
  if (!user::FindLocalWindow(hwnd) || !IsWindow(hwnd)) return 0;
  std::optional<gdi::Region> shape;
  if (region) {
    auto object = gdi::FindAs<gdi::RegionObject>(region, gdi::ObjectKind::Region);
    if (!object) return 0;
    shape = object->region;
    // The window owns the region now: the caller's handle is done with.
    DeleteObject(region);
  }
  {
    user::Regions& t = user::Table();
    std::lock_guard guard(t.lock);
    if (shape) {
      t.by_window[hwnd.Value()] = std::move(*shape);
    } else {
      t.by_window.erase(hwnd.Value());
    }
  }
  // A change of the table, so that what was worked out of the window's shape is worked out again.
  user::WindowTable::Update(hwnd, [](user::WindowState&) {});
  if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
  return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region) {
  std::optional<gdi::Region> shape = user::RegionOf(hwnd);
  auto object = region ? gdi::FindAs<gdi::RegionObject>(region, gdi::ObjectKind::Region) : nullptr;
  if (!shape || !object) return ERROR;
  object->region = *shape;
  return shape->Complexity();
}

HWND WindowFromPoint(POINT point) {
  for (HWND top : user::WindowTable::TopLevel()) {
    auto rec = user::WindowTable::Find(top);
    if (rec && (rec->style & WS_VISIBLE) && user::Holds(*rec, point)) return user::DeepestChild(top, point);
  }
  return HWND();
}
