#include "platform/gdi/objects.h"

#include <array>
#include <atomic>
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

// Count the removals from each table. A handle value is never given twice,
// so a handle found before its table's count last moved still names what it
// named. Apart, since a window painted a row at a time frees a DC a row.
std::atomic<std::uint64_t> object_removals{0};
std::atomic<std::uint64_t> dc_removals{0};

// The handles this thread found last, while nothing was removed from either
// table since: a DC is looked up again by every call drawing through it, and
// so are its palette, bitmap and brushes, and the table's lock and hash cost
// more than the drawing of a short row. After a removal from its table the
// first lookup lets every kept one go; a thread's own removal lets go at once.
template <class T, std::size_t N, std::atomic<std::uint64_t>& removals>
class FoundRing {
 public:
  std::shared_ptr<T> Get(uint32_t value) {
    const std::uint64_t now = removals.load(std::memory_order_acquire);
    if (now != stamp_) {
      for (Entry& e : entries_) e = Entry{};
      stamp_ = now;
      return nullptr;
    }
    for (const Entry& e : entries_)
      if (e.value == value && e.object) return e.object;
    return nullptr;
  }
  // Called under the tables' lock, so `at` is the count the object was found under.
  void Keep(uint32_t value, std::uint64_t at, const std::shared_ptr<T>& object) {
    if (at != stamp_) {
      for (Entry& e : entries_) e = Entry{};
      stamp_ = at;
    }
    entries_[next_] = Entry{value, object};
    next_ = (next_ + 1) % N;
  }
  void Forget() {
    for (Entry& e : entries_) e = Entry{};
  }

 private:
  struct Entry {
    uint32_t value = 0;
    std::shared_ptr<T> object;
  };
  std::array<Entry, N> entries_{};
  std::size_t next_ = 0;
  std::uint64_t stamp_ = 0;
};

// Set when the thread's kept handles are gone: a handle freed by another
// thread-local's destructor at the thread's end goes the long way.
thread_local bool found_gone __attribute__((tls_model("initial-exec"))) = false;

struct ThreadFound {
  FoundRing<GdiObject, 4, object_removals> objects;
  FoundRing<DcState, 2, dc_removals> dcs;
  ~ThreadFound() { found_gone = true; }
};

// Initial-exec: the platform library is loaded with the program, and a
// lookup through the general model costs as much as the table's lock.
// Null once the thread's kept handles are gone.
ThreadFound* Found() {
  if (found_gone) return nullptr;
  static thread_local ThreadFound found __attribute__((tls_model("initial-exec")));
  return &found;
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
  ThreadFound* found = Found();
  if (found)
    if (auto kept = found->objects.Get(value)) return kept;
  Tables& t = GetTables();
  std::lock_guard lock(t.mutex);
  auto it = t.objects.find(value);
  if (it == t.objects.end()) return nullptr;
  if (found) found->objects.Keep(value, object_removals.load(std::memory_order_relaxed), it->second);
  return it->second;
}

bool RemoveObject(HGDIOBJ handle) {
  Tables& t = GetTables();
  std::lock_guard lock(t.mutex);
  auto it = t.objects.find(handle.Value());
  if (it == t.objects.end()) return false;
  if (it->second->stock) return true;  // stock objects are never deleted
  t.objects.erase(it);
  object_removals.fetch_add(1, std::memory_order_release);
  if (ThreadFound* found = Found()) found->objects.Forget();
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
  ThreadFound* found = Found();
  if (found)
    if (auto kept = found->dcs.Get(dc.Value())) return kept;
  Tables& t = GetTables();
  std::lock_guard lock(t.mutex);
  auto it = t.dcs.find(dc.Value());
  if (it == t.dcs.end()) return nullptr;
  if (found) found->dcs.Keep(dc.Value(), dc_removals.load(std::memory_order_relaxed), it->second);
  return it->second;
}

bool RemoveDc(HDC dc) {
  std::shared_ptr<DcState> removed;  // freed after the lock
  Tables& t = GetTables();
  std::lock_guard lock(t.mutex);
  auto it = t.dcs.find(dc.Value());
  if (it == t.dcs.end()) return false;
  removed = std::move(it->second);
  t.dcs.erase(it);
  dc_removals.fetch_add(1, std::memory_order_release);
  if (ThreadFound* found = Found()) found->dcs.Forget();
  return true;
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
