#include "platform/gdi/objects.h"

#include <cmath>
#include <mutex>
#include <unordered_map>

#include "platform/gdi/gdi.h"

namespace lumaro::gdi {

namespace {

// The values below 0x100 stay free: brush handles 1 to 29 stand for the
// system colours (COLOR_x + 1), as window classes and FillRect use them.
constexpr uint32_t kFirstHandle = 0x100;

struct Tables {
  std::mutex mutex;
  uint32_t next = kFirstHandle;
  std::unordered_map<uint32_t, std::shared_ptr<GdiObject>> objects;
  std::unordered_map<uint32_t, std::shared_ptr<DcState>> dcs;
};

Tables& GetTables() {
  static Tables* tables = new Tables;  // lives until exit: objects may be freed from atexit code
  return *tables;
}

}  // namespace

HGDIOBJ AddObject(std::shared_ptr<GdiObject> object) {
  Tables& t = GetTables();
  std::lock_guard lock(t.mutex);
  uint32_t value = t.next++;
  t.objects.emplace(value, std::move(object));
  return HGDIOBJ::FromValue(value);
}

std::shared_ptr<GdiObject> FindObject(HGDIOBJ handle) {
  uint32_t value = handle.Value();
  if (value >= 1 && value <= static_cast<uint32_t>(kSystemColorCount)) {
    auto brush = std::make_shared<BrushObject>();
    brush->stock = true;
    brush->system_color = static_cast<int>(value) - 1;
    brush->color = GetSysColor(brush->system_color);
    return brush;
  }
  Tables& t = GetTables();
  std::lock_guard lock(t.mutex);
  auto it = t.objects.find(value);
  return it == t.objects.end() ? nullptr : it->second;
}

bool RemoveObject(HGDIOBJ handle) {
  Tables& t = GetTables();
  std::lock_guard lock(t.mutex);
  auto it = t.objects.find(handle.Value());
  if (it == t.objects.end()) return false;
  if (it->second->stock) return true;  // stock objects are never deleted
  t.objects.erase(it);
  return true;
}

HDC AddDc(std::shared_ptr<DcState> dc) {
  Tables& t = GetTables();
  std::lock_guard lock(t.mutex);
  uint32_t value = t.next++;
  t.dcs.emplace(value, std::move(dc));
  return HDC::FromValue(value);
}

std::shared_ptr<DcState> FindDc(HDC dc) {
  Tables& t = GetTables();
  std::lock_guard lock(t.mutex);
  auto it = t.dcs.find(dc.Value());
  return it == t.dcs.end() ? nullptr : it->second;
}

bool RemoveDc(HDC dc) {
  Tables& t = GetTables();
  std::lock_guard lock(t.mutex);
  return t.dcs.erase(dc.Value()) != 0;
}

std::shared_ptr<BitmapObject> DefaultMonoBitmap(HGDIOBJ* handle) {
  static HGDIOBJ h = [] {
    auto bitmap = std::make_shared<BitmapObject>(std::make_shared<Surface>(1, 1, 1, false));
    bitmap->stock = true;
    return AddObject(bitmap);
  }();
  *handle = h;
  return FindAs<BitmapObject>(h, ObjectKind::Bitmap);
}

std::shared_ptr<BitmapObject> ScreenBitmap(HGDIOBJ* handle) {
  static HGDIOBJ h = [] {
    auto bitmap = std::make_shared<BitmapObject>(std::make_shared<Surface>(
        GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), kScreenBitsPerPixel, false));
    bitmap->stock = true;
    return AddObject(bitmap);
  }();
  *handle = h;
  return FindAs<BitmapObject>(h, ObjectKind::Bitmap);
}

POINT DcAttributes::ApplyWorld(int x, int y) const {
  if (!Transformed()) return POINT{x, y};
  double px = x * static_cast<double>(xform.eM11) + y * static_cast<double>(xform.eM21) + xform.eDx;
  double py = x * static_cast<double>(xform.eM12) + y * static_cast<double>(xform.eM22) + xform.eDy;
  return POINT{static_cast<LONG>(std::lround(px)), static_cast<LONG>(std::lround(py))};
}

COLORREF ResolveColor(const DcState& dc, COLORREF color) {
  switch (color >> 24) {
    case 0x01: {
      WORD index = static_cast<WORD>(color & 0xFFFF);
      if (dc.palette && index < dc.palette->entries.size()) {
        const PALETTEENTRY& e = dc.palette->entries[index];
        return RGB(e.peRed, e.peGreen, e.peBlue);
      }
      return RGB(0, 0, 0);
    }
    default: return color & 0xFFFFFF;
  }
}

}  // namespace lumaro::gdi
