#include "platform/paint/paint.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/region.h"
#include "platform/gdi/window_dc.h"
#include "platform/gdi/window_dc_region.h"
#include "platform/paint/remote_paint.h"
#include "platform/user/message_port.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_family.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_observer.h"
#include "platform/user/window_region.h"
#include "platform/user/window_table.h"

namespace lumaro::paint {

namespace {

struct Backing {
  HBITMAP bitmap;
  int width = 0;
  int height = 0;
};

struct UpdateState {
  gdi::Region region;  // client coordinates
  bool erase = false;
};

struct PaintTables {
  std::mutex mutex;
  std::map<HWND, Backing> backings;
  std::map<HWND, UpdateState> updates;
};

PaintTables& Tables() {
  static PaintTables* t = new PaintTables;
  return *t;
}

POINT FrameOffset(HWND hwnd) {
  user::FrameMetrics f = user::FrameOf(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)));
  return POINT{f.border, f.border + f.caption};
}

// Where the window rectangle lies in the top-level window's bitmap (window
// rectangles are screen coordinates).
POINT WindowOriginInTop(HWND hwnd, HWND* top) {
  HWND cur = hwnd;
  while (true) {
    HWND parent = GetParent(cur);
    if (!parent || !(static_cast<DWORD>(GetWindowLong(cur, GWL_STYLE)) & WS_CHILD)) break;
    cur = parent;
  }
  if (top) *top = cur;
  RECT r{}, t{};
  GetWindowRect(hwnd, &r);
  GetWindowRect(cur, &t);
  return POINT{r.left - t.left, r.top - t.top};
}

RECT ClientRectOf(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return r;
}

// A window and the windows it lies in, up to its top-level window (last),
// each record read from the table once: a DC's place and area follow from
// them all. Empty when one of them is gone.
std::vector<user::WindowRecord> ChainOf(HWND hwnd) {
  std::vector<user::WindowRecord> chain;
  for (HWND cur = hwnd; chain.size() < 64;) {
    std::optional<user::WindowRecord> rec = user::WindowTable::Find(cur);
    if (!rec) return {};
    chain.push_back(std::move(*rec));
    const user::WindowRecord& r = chain.back();
    if (!r.parent || !(r.style & WS_CHILD)) break;
    cur = r.parent;
  }
  return chain;
}

// Where a window's rectangle, or its client area, lies in the top-level
// window's bitmap (window rectangles are screen coordinates).
POINT OriginIn(const user::WindowRecord& top, const user::WindowRecord& w, bool client) {
  POINT at{w.rect.left - top.rect.left, w.rect.top - top.rect.top};
  if (client) {
    user::FrameMetrics f = user::FrameOf(w.style);
    at.x += f.border;
    at.y += f.border + f.caption;
  }
  return at;
}

RECT ClientRectOf(const user::WindowRecord& w) {
  SIZE client = user::ClientSizeOf(w.style, w.class_name, static_cast<int>(w.rect.right - w.rect.left),
                                   static_cast<int>(w.rect.bottom - w.rect.top));
  return RECT{0, 0, client.cx, client.cy};
}

// What a window's DC may draw on, in device coordinates (device (0, 0) at
// `origin` of the top-level bitmap): `own` cut to the client area of every
// ancestor, and nothing at all under a hidden child or ancestor, so that
// neither a hidden page nor a control reaching past its dialog paints over
// what is shown.
gdi::Region DrawableArea(const std::vector<user::WindowRecord>& chain, POINT origin, const RECT& own) {
  gdi::Region area = gdi::Region::FromRect(own.left, own.top, own.right, own.bottom);
  for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
    if (!(chain[k].style & WS_VISIBLE)) return gdi::Region();
    const user::WindowRecord& parent = chain[k + 1];
    POINT at = OriginIn(chain.back(), parent, true);
    RECT client = ClientRectOf(parent);
    OffsetRect(&client, at.x - origin.x, at.y - origin.y);
    area = gdi::Region::Combine(area, gdi::Region::FromRect(client.left, client.top, client.right, client.bottom),
                                gdi::Region::Op::And);
  }
  return area;
}

// The backing bitmap of the top-level window `top` (made or remade at its size).
HBITMAP BackingOf(HWND top, const RECT& r) {
  int w = std::max<int>(1, r.right - r.left), h = std::max<int>(1, r.bottom - r.top);
  PaintTables& t = Tables();
  std::lock_guard lock(t.mutex);
  Backing& b = t.backings[top];
  if (!b.bitmap || b.width != w || b.height != h) {
    if (b.bitmap) DeleteObject(b.bitmap);
    HDC screen = gdi::GetScreenDC();
    b.bitmap = CreateCompatibleBitmap(screen, w, h);
    DeleteDC(screen);
    // A new window starts out in the window colour, as an unpainted screen.
    HDC mem = CreateCompatibleDC(nullptr);
    SelectObject(mem, b.bitmap);
    RECT all{0, 0, w, h};
    FillRect(mem, &all, GetSysColorBrush(COLOR_WINDOW));
    DeleteDC(mem);
    b.width = w;
    b.height = h;
  }
  return b.bitmap;
}

// Where a window's DC lies in its top-level window's bitmap and what it may
// draw on: all from the chain of records.
struct DcPlace {
  HWND top;
  RECT top_rect;
  POINT origin;
  RECT own;
  gdi::Region area;
  bool owned_here;  // every window of the chain is this process's
  HBITMAP backing;  // the top-level window's bitmap, at the size of `top_rect`
};

std::optional<DcPlace> PlaceOf(HWND hwnd, bool client) {
  const std::vector<user::WindowRecord> chain = ChainOf(hwnd);
  if (chain.empty()) return std::nullopt;
  const user::WindowRecord &self = chain.front(), &top = chain.back();
  DcPlace place{top.hwnd, top.rect, OriginIn(top, self, client), {}, {}, true, BackingOf(top.hwnd, top.rect)};
  for (const user::WindowRecord& r : chain) place.owned_here = place.owned_here && r.pid == user::CurrentProcessId();
  place.own = client ? ClientRectOf(self)
                     : RECT{0, 0, self.rect.right - self.rect.left, self.rect.bottom - self.rect.top};
  place.area = DrawableArea(chain, place.origin, place.own);
  return place;
}

// Nothing outside the top-level window's region (bitmap coordinates) is
// ever drawn.
gdi::Region Shaped(const DcPlace& place, gdi::Region area) {
  if (HRGN shape = user::CopyWindowRegion(place.top)) {
    if (auto object = gdi::FindAs<gdi::RegionObject>(shape, gdi::ObjectKind::Region)) {
      gdi::Region device = object->region;
      device.Offset(-place.origin.x, -place.origin.y);
      area = gdi::Region::Combine(area, device, gdi::Region::Op::And);
    }
    DeleteObject(shape);
  }
  return area;
}

// The places of the DCs this thread made last, while the window table stands
// where it stood when they were worked out: a window painted a row at a time
// takes a DC for every row. Only chains of this process's own windows are
// kept, since another process's window may end without a change of the table.
//
// The client DC this thread gave out last is kept when its window gives it
// back, and is that window's next client DC while the table stands, put back
// as a new DC starts: as on Windows, a DC given back may be handed out again.
// The kept one is left in the DC table when the thread ends.
class KeptPlaces {
 public:
  // Notes a client DC given out for `hwnd`.
  void Given(HWND hwnd, HDC dc) { given_window_ = hwnd, given_ = dc; }
  // Keeps `dc` when it is the client DC given out last for `hwnd`.
  bool Keep(HWND hwnd, HDC dc) {
    if (!given_ || dc != given_ || hwnd != given_window_) return false;
    given_ = HDC{};
    if (spare_) DeleteDC(spare_);
    spare_ = dc, spare_window_ = hwnd, spare_version_ = version_;
    return true;
  }
  // The kept DC put back for `hwnd` while the table stands, else null.
  HDC TakeSpare(HWND hwnd) {
    if (!spare_) return HDC{};
    const HDC dc = spare_;
    spare_ = HDC{};
    if (spare_window_ == hwnd && spare_version_ == version_) {
      std::optional<user::WindowTableVersion> version = user::WindowTable::Version();
      if (version && *version == version_)
        for (const Kept& k : kept_)
          if (k.hwnd == hwnd && k.client) {
            if (gdi::ResetWindowDC(dc, k.place.backing, k.place.origin, Shaped(k.place, k.place.area))) return dc;
            break;
          }
    }
    DeleteDC(dc);
    return HDC{};
  }

  std::optional<DcPlace> Find(HWND hwnd, bool client) {
    std::optional<user::WindowTableVersion> version = user::WindowTable::Version();
    if (!version) return PlaceOf(hwnd, client);
    if (*version != version_) kept_.clear(), version_ = *version;
    for (const Kept& k : kept_)
      if (k.hwnd == hwnd && k.client == client) return k.place;
    std::optional<DcPlace> place = PlaceOf(hwnd, client);
    if (!place || !place->owned_here) return place;
    if (kept_.size() == kKept) kept_.erase(kept_.begin());
    kept_.push_back(Kept{hwnd, client, *place});
    return place;
  }

 private:
  struct Kept {
    HWND hwnd;
    bool client;
    DcPlace place;
  };
  static constexpr std::size_t kKept = 8;
  user::WindowTableVersion version_;
  std::vector<Kept> kept_;
  HWND given_window_, spare_window_;
  HDC given_, spare_;
  user::WindowTableVersion spare_version_;
};

// Set when the thread's places are gone: a DC made or given back by another
// thread-local's destructor at the thread's end goes the long way.
thread_local bool places_gone = false;

struct ThreadKeptPlaces : KeptPlaces {
  ~ThreadKeptPlaces() { places_gone = true; }
};

KeptPlaces* ThreadPlaces() {
  if (places_gone) return nullptr;
  thread_local ThreadKeptPlaces kept;
  return &kept;
}

HDC MakeDC(HWND hwnd, bool client, const gdi::Region* limit) {
  KeptPlaces* kept = ThreadPlaces();
  if (!kept) {
    std::optional<DcPlace> place = PlaceOf(hwnd, client);
    if (!place || !place->backing) return nullptr;
    return gdi::CreateDCOnBitmap(
        place->backing, place->origin,
        Shaped(*place, limit ? gdi::Region::Combine(*limit, place->area, gdi::Region::Op::And) : place->area), hwnd);
  }
  if (client && !limit)
    if (HDC spare = kept->TakeSpare(hwnd)) {
      kept->Given(hwnd, spare);
      return spare;
    }
  std::optional<DcPlace> place = kept->Find(hwnd, client);
  // A kept place keeps its bitmap: the bitmap is made again only for a new
  // size, which changes the window table.
  if (!place) return nullptr;
  HBITMAP bitmap = place->backing;
  if (!bitmap) return nullptr;
  // During WM_PAINT only the update region may be drawn.
  const bool owned_here = place->owned_here;
  HDC dc = gdi::CreateDCOnBitmap(
      bitmap, place->origin,
      Shaped(*place, limit ? gdi::Region::Combine(*limit, place->area, gdi::Region::Op::And) : std::move(place->area)),
      hwnd);
  if (dc && client && !limit && owned_here) kept->Given(hwnd, dc);
  return dc;
}

}  // namespace

POINT ClientOriginInTop(HWND hwnd, HWND* top) {
  POINT o = WindowOriginInTop(hwnd, top);
  POINT f = FrameOffset(hwnd);
  return POINT{o.x + f.x, o.y + f.y};
}

HBITMAP BackingBitmap(HWND hwnd) {
  HWND top;
  WindowOriginInTop(hwnd, &top);
  RECT r{};
  if (!GetWindowRect(top, &r)) return nullptr;
  return BackingOf(top, r);
}

bool IsShown(HWND hwnd) { return user::VisibleBelowTopLevel(hwnd, nullptr); }

bool WriteWindowPng(HWND hwnd, const std::string& path) {
  HBITMAP bitmap = BackingBitmap(hwnd);
  if (!bitmap) return false;
  // A shaped window's picture is transparent outside its region.
  HWND top;
  WindowOriginInTop(hwnd, &top);
  HRGN shape = user::CopyWindowRegion(top);
  bool written = gdi::WriteBitmapPngShaped(bitmap, shape, path);
  if (shape) DeleteObject(shape);
  return written;
}

}  // namespace lumaro::paint

using namespace lumaro;

HDC GetDC(HWND hwnd) {
  if (!hwnd) return gdi::GetScreenDC();
  return paint::MakeDC(hwnd, true, nullptr);
}

HDC GetWindowDC(HWND hwnd) {
  if (!hwnd) return gdi::GetScreenDC();
  return paint::MakeDC(hwnd, false, nullptr);
}

namespace {
void NoteDrawn(HWND hwnd) {
  if (const user::WindowObserver* o = user::Observer(); o && o->drawn && hwnd) o->drawn(hwnd);
}
}  // namespace

int ReleaseDC(HWND hwnd, HDC hdc) {
  paint::KeptPlaces* kept = paint::ThreadPlaces();
  int released = hwnd && kept && kept->Keep(hwnd, hdc) ? 1 : DeleteDC(hdc) ? 1 : 0;
  NoteDrawn(hwnd);
  return released;
}

namespace {

// The window's record when another process owns it.
std::optional<user::WindowRecord> ForeignWindow(HWND hwnd) {
  std::optional<user::WindowRecord> rec = user::WindowTable::Find(hwnd);
  if (!rec || rec->pid == user::CurrentProcessId()) return std::nullopt;
  return rec;
}

}  // namespace

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!IsWindow(hwnd)) return FALSE;
  if (auto rec = ForeignWindow(hwnd)) {
    std::vector<std::uint8_t> bytes(16);
    if (rect) {
      const std::int32_t fields[] = {rect->left, rect->top, rect->right, rect->bottom};
      std::memcpy(bytes.data(), fields, sizeof fields);
    }
    return user::RemoteNotify(*rec, paint::kRemotePaintMessage, paint::kRemoteInvalidate, erase ? 1 : 0,
                              rect ? &bytes : nullptr)
               ? TRUE
               : FALSE;
  }
  RECT client = paint::ClientRectOf(hwnd);
  RECT r = rect ? *rect : client;
  bool pending;
  {
    paint::PaintTables& t = paint::Tables();
    std::lock_guard lock(t.mutex);
    paint::UpdateState& u = t.updates[hwnd];
    u.region =
        gdi::Region::Combine(u.region, gdi::Region::FromRect(r.left, r.top, r.right, r.bottom), gdi::Region::Op::Or);
    u.region = gdi::Region::Combine(u.region, gdi::Region::FromRect(client.left, client.top, client.right, client.bottom),
                                    gdi::Region::Op::And);
    u.erase = u.erase || erase;
    pending = !u.region.Empty();
    if (!pending) t.updates.erase(hwnd);
  }
  if (const user::WindowObserver* o = user::Observer(); pending && o && o->invalidated) o->invalidated(hwnd);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  paint::PaintTables& t = paint::Tables();
  std::lock_guard lock(t.mutex);
  auto it = t.updates.find(hwnd);
  if (it == t.updates.end()) return TRUE;
  if (!rect) {
    t.updates.erase(it);
    return TRUE;
  }
  it->second.region = gdi::Region::Combine(it->second.region,
                                           gdi::Region::FromRect(rect->left, rect->top, rect->right, rect->bottom),
                                           gdi::Region::Op::Diff);
  if (it->second.region.Empty()) t.updates.erase(it);
  return TRUE;
}

void lumaro::paint::ScrollUpdateRegion(HWND hwnd, const RECT& area, int dx, int dy) {
  paint::PaintTables& t = paint::Tables();
  std::lock_guard lock(t.mutex);
  auto it = t.updates.find(hwnd);
  if (it == t.updates.end()) return;
  gdi::Region inside = gdi::Region::FromRect(area.left, area.top, area.right, area.bottom);
  gdi::Region moved = gdi::Region::Combine(it->second.region, inside, gdi::Region::Op::And);
  moved.Offset(dx, dy);
  moved = gdi::Region::Combine(moved, inside, gdi::Region::Op::And);
  gdi::Region kept = gdi::Region::Combine(it->second.region, inside, gdi::Region::Op::Diff);
  it->second.region = gdi::Region::Combine(kept, moved, gdi::Region::Op::Or);
  if (it->second.region.Empty()) t.updates.erase(it);
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  paint::PaintTables& t = paint::Tables();
  std::lock_guard lock(t.mutex);
  auto it = t.updates.find(hwnd);
  if (rect) *rect = it == t.updates.end() ? RECT{0, 0, 0, 0} : it->second.region.Box();
  return it != t.updates.end();
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  if (!ps || !IsWindow(hwnd)) return nullptr;
  paint::UpdateState update;
  {
    paint::PaintTables& t = paint::Tables();
    std::lock_guard lock(t.mutex);
    auto it = t.updates.find(hwnd);
    if (it != t.updates.end()) {
      update = std::move(it->second);
      t.updates.erase(it);
    }
  }
  HDC dc = paint::MakeDC(hwnd, true, &update.region);
  *ps = PAINTSTRUCT{};
  ps->hdc = dc;
  ps->rcPaint = update.region.Box();
  ps->fErase = FALSE;
  if (update.erase) {
    // The window answers nonzero when it erased its background itself.
    ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, static_cast<WPARAM>(dc.Value()), 0) == 0;
  }
  return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (!ps) return FALSE;
  DeleteDC(ps->hdc);
  NoteDrawn(hwnd);
  return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  if (auto rec = ForeignWindow(hwnd))
    return user::RemoteNotify(*rec, paint::kRemotePaintMessage, paint::kRemoteUpdate, 0, nullptr) ? TRUE : FALSE;
  // A window that does not validate its update region gets one WM_PAINT. A
  // window that does not show keeps its region until it is shown.
  if (paint::IsShown(hwnd) && GetUpdateRect(hwnd, nullptr, FALSE)) {
    SendMessage(hwnd, WM_PAINT, 0, 0);
    ValidateRect(hwnd, nullptr);
  }
  return TRUE;
}

void lumaro::paint::ServeRemotePaint(HWND hwnd, WPARAM what, LPARAM erase, const std::vector<std::uint8_t>& data) {
  if (what == kRemoteUpdate) {
    UpdateWindow(hwnd);
    return;
  }
  if (what != kRemoteInvalidate) return;
  if (data.size() != 16) {
    InvalidateRect(hwnd, nullptr, erase != 0);
    return;
  }
  std::int32_t fields[4];
  std::memcpy(fields, data.data(), sizeof fields);
  RECT r{fields[0], fields[1], fields[2], fields[3]};
  InvalidateRect(hwnd, &r, erase != 0);
}
