/*
 * Mirrors this process's top-level windows as X windows and turns X events into raw messages for
 * their threads. Window changes arrive through the observer at the end and lead to Follow, which
 * connects on the first visible window and then brings the X window into line. Drawing leads to
 * AskForPaint, which posts kRawPaint; the routing paints on the window's own thread and calls
 * PutPicture to copy the backing bitmap out. A detached thread reads X events and only posts. Both
 * sides share one Display, whose mutex guards the two window maps. Once alive is false, nothing
 * more is sent.
 */
#include "platform/display/x_display.h"

#include <unistd.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/utf8.h"
#include "platform/display/key_map.h"
#include "platform/display/raw_input.h"
#include "platform/gdi/code_page.h"
#include "platform/gdi/objects.h"
#include "platform/paint/paint.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_observer.h"

namespace lumaro::display {
namespace {

// The state last sent to X for one window. Follow compares the window's current state with it and
// sends only the differences, so each field must be updated together with its request.
struct Shown {
  xcb_window_t id = 0;
  RECT rect{};
  bool mapped = false;
  bool paint_pending = false;
  std::string title;
};

// The connection fields, atoms and key table are filled in by Connect before the event thread
// starts and are only read afterwards, so that thread uses them without the lock. The maps change
// while both threads run and need the mutex. The flag alive is atomic because the event thread
// clears it, and OnDisplay reads it, without the lock.
struct Display {
  std::mutex mutex;
  bool tried = false;
  std::atomic<bool> alive{false};
  xcb_connection_t* connection = nullptr;
  xcb_screen_t* screen = nullptr;
  xcb_gcontext_t gc = 0;
  xcb_atom_t protocols = 0, delete_window = 0, net_wm_name = 0, utf8 = 0;
  std::uint32_t max_request_bytes = 0;
  xcb_keycode_t min_keycode = 0;
  int keysyms_per_code = 0;
  std::vector<xcb_keysym_t> keysyms;
  std::map<HWND, Shown> windows;
  std::map<xcb_window_t, HWND> by_id;
};

Display& TheDisplay() {
  static auto* d = new Display;  // never destroyed: the event thread may still run at exit
  return *d;
}

bool IsTopLevel(HWND hwnd) { return !(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & WS_CHILD); }

// If the call writes nothing, pid stays 0 and matches no running process of ours, so the window is
// left alone.
bool OwnedHere(HWND hwnd) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  return pid == static_cast<DWORD>(getpid());
}

HWND TopOf(HWND hwnd) {
  HWND top;
  paint::ClientOriginInTop(hwnd, &top);
  return top;
}

// The 0 after the connection asks the server to create the atom if it does not exist yet. Each
// call waits for a round trip. The reply belongs to the caller and is freed here; a failed request
// gives atom 0.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  xcb_atom_t atom = r ? r->atom : 0;
  std::free(r);
  return atom;
}

void EventLoop();

// Opens the connection on the first window shown; a display that cannot be
// reached leaves the process headless.
bool Connect(Display& d) {
  // One attempt is made per process. Later calls just report whether that connection still lives,
  // so a server that ended is not reconnected. Follow holds the mutex during this call, which also
  // keeps the new event thread from looking up windows until the first one is recorded.
  if (d.tried) return d.alive;
  d.tried = true;
  int screen_number = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screen_number);
  if (!c || xcb_connection_has_error(c)) {
    // getenv cannot give null here: Connect is reached only through the observer, which is
    // installed only when DISPLAY is set and not empty.
    std::fprintf(stderr, "display: cannot reach X display \"%s\"; windows stay headless\n", std::getenv("DISPLAY"));
    if (c) xcb_disconnect(c);
    return false;
  }
  const xcb_setup_t* setup = xcb_get_setup(c);
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
  // The display name may select a screen, as ":1.1" selects screen 1; the iterator is stepped
  // forward to it.
  for (int i = 0; i < screen_number && it.rem; ++i) xcb_screen_next(&it);
  // PutPicture writes four bytes per pixel, blue first, without converting for the server. That
  // holds only if depth 24 is stored in 32 bits and the image byte order is little-endian, so any
  // other screen is refused.
  bool bgrx = false;
  for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
    if (f.data->depth == 24 && f.data->bits_per_pixel == 32) bgrx = true;
  if (!it.data || it.data->root_depth != 24 || !bgrx || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
    std::fprintf(stderr, "display: only 24-bit little-endian X screens are shown; windows stay headless\n");
    xcb_disconnect(c);
    return false;
  }
  d.connection = c;
  d.screen = it.data;
  d.gc = xcb_generate_id(c);
  xcb_create_gc(c, d.gc, d.screen->root, 0, nullptr);
  d.protocols = Atom(c, "WM_PROTOCOLS");
  d.delete_window = Atom(c, "WM_DELETE_WINDOW");
  d.net_wm_name = Atom(c, "_NET_WM_NAME");
  d.utf8 = Atom(c, "UTF8_STRING");
  // The library counts request length in units of four bytes.
  d.max_request_bytes = xcb_get_maximum_request_length(c) * 4;
  d.min_keycode = setup->min_keycode;
  std::uint8_t count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
  // If the mapping cannot be read, the key table stays empty and KeyOf answers 0 for each code:
  // keys are dropped while the mouse still works.
  if (auto* map = xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr)) {
    d.keysyms_per_code = map->keysyms_per_keycode;
    xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    d.keysyms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(map));
    std::free(map);
  }
  d.alive = true;
  std::thread(EventLoop).detach();
  return true;
}

void SetTitle(Display& d, xcb_window_t id, const std::string& title) {
  xcb_change_property(d.connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      static_cast<std::uint32_t>(title.size()), title.data());
  // Window texts are in the suite's 8-bit code page (1252), not Latin-1.
  std::string utf8 = lumaro::Utf16ToUtf8(lumaro::gdi::AnsiToUtf16(title));
  // The length is in bytes after conversion, not characters: the euro sign is the one byte 0x80 in
  // the window text and the three bytes E2 82 AC here.
  xcb_change_property(d.connection, XCB_PROP_MODE_REPLACE, id, d.net_wm_name, d.utf8, 8,
                      static_cast<std::uint32_t>(utf8.size()), utf8.data());
}

// Creates the X window unmapped and records its id for the event thread; the caller holds the
// mutex. The values must stand in the order of their mask bits, back pixmap before event mask.
xcb_window_t MakeWindow(Display& d, HWND hwnd, const RECT& r) {
  xcb_window_t id = xcb_generate_id(d.connection);
  // No background: the window's own pixels are put on it, so nothing flashes.
  std::uint32_t values[] = {XCB_BACK_PIXMAP_NONE,
                            XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_KEY_PRESS |
                                XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
  // X refuses a window of width or height 0, so an empty rectangle becomes 1 by 1.
  auto w = static_cast<std::uint16_t>(std::max<LONG>(1, std::min<LONG>(r.right - r.left, 32767)));
  auto h = static_cast<std::uint16_t>(std::max<LONG>(1, std::min<LONG>(r.bottom - r.top, 32767)));
  xcb_create_window(d.connection, XCB_COPY_FROM_PARENT, id, d.screen->root, static_cast<std::int16_t>(r.left),
                    static_cast<std::int16_t>(r.top), w, h, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, d.screen->root_visual,
                    XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK, values);
  // Announcing WM_DELETE_WINDOW makes the window manager send a client message for its close
  // button, which becomes kRawClose, instead of cutting the connection.
  xcb_change_property(d.connection, XCB_PROP_MODE_REPLACE, id, d.protocols, XCB_ATOM_ATOM, 32, 1, &d.delete_window);
  d.by_id[id] = hwnd;
  return id;
}

// Follows a top-level window of this process: made, placed, titled, mapped
// or unmapped as its record says.
void Follow(HWND hwnd) {
  if (!IsWindow(hwnd) || !IsTopLevel(hwnd) || !OwnedHere(hwnd)) return;
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  // A minimized window counts as hidden here and is unmapped.
  bool visible = (style & WS_VISIBLE) && !(style & WS_MINIMIZE);
  RECT r{};
  GetWindowRect(hwnd, &r);
  char text[256] = "";
  GetWindowText(hwnd, text, sizeof text);
  Display& d = TheDisplay();
  bool repaint = false;
  {
    std::lock_guard lock(d.mutex);
    auto found = d.windows.find(hwnd);
    if (found == d.windows.end()) {
      // A window that has never been visible gets no X window and opens no connection; it is
      // picked up by the change that shows it.
      if (!visible || !Connect(d)) return;
      found = d.windows.emplace(hwnd, Shown{}).first;
      found->second.id = MakeWindow(d, hwnd, r);
      found->second.rect = r;
    }
    if (!d.alive) return;
    Shown& s = found->second;
    if (std::memcmp(&s.rect, &r, sizeof r) != 0) {
      // Negative positions survive the unsigned cast: -5 goes out as 0xFFFFFFFB, and the server
      // reads the low 16 bits as -5.
      std::uint32_t geometry[] = {static_cast<std::uint32_t>(r.left), static_cast<std::uint32_t>(r.top),
                                  static_cast<std::uint32_t>(std::max<LONG>(1, std::min<LONG>(r.right - r.left, 32767))),
                                  static_cast<std::uint32_t>(std::max<LONG>(1, std::min<LONG>(r.bottom - r.top, 32767)))};
      xcb_configure_window(d.connection, s.id,
                           XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                           geometry);
      // A pure move keeps the pixels valid, so only a changed width or height asks for a repaint.
      // Dragging by the caption therefore just moves the X window.
      repaint = repaint || s.rect.right - s.rect.left != r.right - r.left || s.rect.bottom - s.rect.top != r.bottom - r.top;
      s.rect = r;
    }
    // A new record has an empty title, so the first pass sends any non-empty one. This comes
    // before mapping, so the window manager finds the title when the window appears.
    if (s.title != text) {
      s.title = text;
      SetTitle(d, s.id, s.title);
      repaint = true;  // the caption shows it
    }
    if (visible && !s.mapped) {
      xcb_map_window(d.connection, s.id);
      s.mapped = true;
      repaint = true;
    } else if (!visible && s.mapped) {
      xcb_unmap_window(d.connection, s.id);
      s.mapped = false;
    }
    xcb_flush(d.connection);
    repaint = repaint && s.mapped;
  }
  // Posted after the lock is released, and painted later by the window's own thread rather than
  // inside the change that caused it.
  if (repaint) PostMessage(hwnd, kRawPaint, kPaintAll, 0);
}

// A counter, so that repaints may nest, and one per thread, so that drawing by another thread
// meanwhile still asks for its own paint.
thread_local int painting = 0;  // inside a repaint of our own: its drawing is put on screen at its end

void AskForPaint(HWND hwnd) {
  if (painting || !IsWindow(hwnd)) return;
  HWND top = TopOf(hwnd);
  Display& d = TheDisplay();
  {
    std::lock_guard lock(d.mutex);
    auto found = d.windows.find(top);
    // Many drawing calls collapse into one message: while paint_pending is set, further requests
    // add nothing, since the coming paint copies the whole bitmap.
    if (found == d.windows.end() || !found->second.mapped || found->second.paint_pending) return;
    found->second.paint_pending = true;
  }
  PostMessage(top, kRawPaint, 0, 0);
}

void Changed(HWND hwnd) {
  if (!IsWindow(hwnd)) return;
  if (IsTopLevel(hwnd)) {
    Follow(hwnd);
  } else {
    // A child shown, hidden or moved changes its top-level window's picture.
    HWND top = TopOf(hwnd);
    if (top && top != hwnd && OwnedHere(top)) PostMessage(top, kRawPaint, kPaintAll, 0);
  }
}

// Both maps lose their entries even when the connection is gone. Events still queued for the old
// id then find no window and are dropped.
void Destroyed(HWND hwnd) {
  Display& d = TheDisplay();
  std::lock_guard lock(d.mutex);
  auto found = d.windows.find(hwnd);
  if (found == d.windows.end()) return;
  if (d.alive) {
    xcb_destroy_window(d.connection, found->second.id);
    xcb_flush(d.connection);
  }
  d.by_id.erase(found->second.id);
  d.windows.erase(found);
}

HWND WindowOfId(xcb_window_t id) {
  Display& d = TheDisplay();
  std::lock_guard lock(d.mutex);
  auto found = d.by_id.find(id);
  return found == d.by_id.end() ? HWND() : found->second;
}

// The X windows lie on the root window at the windows' screen places, so the
// root coordinates are screen coordinates; a window moved meanwhile (a drag)
// does not shift the events still queued.
LPARAM ScreenPoint(int x, int y) {
  // Each coordinate keeps its sign in 16 bits, which the mouse routing extends again: (-5, 20)
  // packs as 0x0014FFFB and comes back as (-5, 20).
  return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y))));
}

int KeyOf(const Display& d, xcb_keycode_t code) {
  // The table holds keysyms_per_code symbols for each key, the unshifted one first. With a lowest
  // code of 8 and 7 symbols per key, code 38 reads entry 30 * 7 = 210. A code below the minimum
  // wraps to a huge index, but the test before the lookup rejects it.
  std::size_t at = static_cast<std::size_t>(code - d.min_keycode) * static_cast<std::size_t>(d.keysyms_per_code);
  return code >= d.min_keycode && at < d.keysyms.size() ? VirtualKeyOf(d.keysyms[at]) : 0;
}

// Posts each event as a raw message to its window's thread; a connection that
// breaks (the server ended) leaves the process headless.
void EventLoop() {
  Display& d = TheDisplay();
  while (xcb_generic_event_t* e = xcb_wait_for_event(d.connection)) {
    // The top bit marks events sent by another client. Window manager messages carry it, so it
    // must be masked off or the close button would match no case.
    switch (e->response_type & 0x7F) {
      case XCB_EXPOSE:
        if (HWND h = WindowOfId(reinterpret_cast<xcb_expose_event_t*>(e)->window)) PostMessage(h, kRawPaint, 0, 0);
        break;
      case XCB_BUTTON_PRESS:
      case XCB_BUTTON_RELEASE: {
        auto* b = reinterpret_cast<xcb_button_press_event_t*>(e);
        bool press = (e->response_type & 0x7F) == XCB_BUTTON_PRESS;
        // X button numbers 1 to 5 equal the MouseButton values, with 4 and 5 for the wheel. Higher
        // ones have no MouseButton and are dropped.
        if (HWND h = WindowOfId(b->event); h && b->detail >= 1 && b->detail <= 5)
          PostMessage(h, kRawMouse, MouseWord(press ? kPress : kRelease, static_cast<MouseButton>(b->detail)),
                      ScreenPoint(b->root_x, b->root_y));
        break;
      }
      case XCB_MOTION_NOTIFY: {
        auto* m = reinterpret_cast<xcb_motion_notify_event_t*>(e);
        if (HWND h = WindowOfId(m->event))
          PostMessage(h, kRawMouse, MouseWord(kMotion, kNoButton), ScreenPoint(m->root_x, m->root_y));
        break;
      }
      case XCB_KEY_PRESS:
      case XCB_KEY_RELEASE: {
        auto* k = reinterpret_cast<xcb_key_press_event_t*>(e);
        int vk = KeyOf(d, k->detail);
        if (HWND h = WindowOfId(k->event); h && vk)
          PostMessage(h, kRawKey, static_cast<WPARAM>(vk), (e->response_type & 0x7F) == XCB_KEY_PRESS ? 1 : 0);
        break;
      }
      case XCB_CLIENT_MESSAGE: {
        auto* c = reinterpret_cast<xcb_client_message_event_t*>(e);
        if (c->type == d.protocols && c->data.data32[0] == d.delete_window)
          if (HWND h = WindowOfId(c->window)) PostMessage(h, kRawClose, 0, 0);
        break;
      }
      default:
        break;
    }
    std::free(e);
  }
  // The wait returns null once the connection fails. The window records stay, but Follow,
  // Destroyed and PutPicture check this flag and send nothing more.
  d.alive = false;
}

const user::WindowObserver kObserver{Changed, Destroyed, AskForPaint, AskForPaint, RouteRaw};

// Only a process started with a display hears of its windows at all.
const bool observing = [] {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return false;
  user::SetWindowObserver(&kObserver);
  return true;
}();

}  // namespace

bool OnDisplay() { return observing && TheDisplay().alive; }

// Returns 0, which is never a valid X window id, for a window that has not been shown here.
std::uint32_t XWindowOf(HWND hwnd) {
  Display& d = TheDisplay();
  std::lock_guard lock(d.mutex);
  auto found = d.windows.find(hwnd);
  return found == d.windows.end() ? 0 : found->second.id;
}

// The routing calls this before it paints, not after. A request from another thread during the
// paint then posts a new message; clearing the flag at the end would lose that request.
void PaintDone(HWND top) {
  Display& d = TheDisplay();
  std::lock_guard lock(d.mutex);
  if (auto found = d.windows.find(top); found != d.windows.end()) found->second.paint_pending = false;
}

// The window's backing bitmap as X pixels (blue, green, red, unused), in
// bands no larger than a request may be.
void PutPicture(HWND top) {
  Display& d = TheDisplay();
  HBITMAP bitmap = paint::BackingBitmap(top);
  auto object = gdi::FindAs<gdi::BitmapObject>(bitmap, gdi::ObjectKind::Bitmap);
  if (!object || !object->surface) return;
  const gdi::Surface& s = *object->surface;
  // Held until the last band is sent, so Destroyed cannot remove the record or the X window
  // halfway through.
  std::lock_guard lock(d.mutex);
  auto found = d.windows.find(top);
  if (!d.alive || found == d.windows.end() || !found->second.mapped) return;
  int width = std::min(s.Width(), 32767);
  int height = std::min(s.Height(), 32767);
  std::size_t row_bytes = static_cast<std::size_t>(width) * 4;
  // The 64 bytes leave room for the request header. With a limit of 262140 bytes and a width of
  // 800, a row takes 3200 bytes and a band holds 81 rows; a height of 600 then goes out as seven
  // full bands and one of 33 rows.
  int band = std::max<int>(1, static_cast<int>((d.max_request_bytes - 64) / row_bytes));
  // A 32-bit picture with red, green and blue in bytes 2, 1 and 0 is already
  // the X screen's layout.
  const bool same_layout = s.BitsPerPixel() == 32 && s.Mask(0) == 0xFF0000u && s.Mask(1) == 0x00FF00u &&
                           s.Mask(2) == 0x0000FFu;
  std::vector<std::uint8_t> pixels;
  for (int y0 = 0; y0 < height; y0 += band) {
    int rows = std::min(band, height - y0);
    pixels.resize(row_bytes * static_cast<std::size_t>(rows));
    for (int y = 0; y < rows; ++y) {
      std::uint8_t* out = pixels.data() + row_bytes * static_cast<std::size_t>(y);
      if (same_layout) {
        // The fourth byte is copied as it is, since the server ignores it at depth 24.
        std::memcpy(out, s.Row(y0 + y), row_bytes);
        continue;
      }
      for (int x = 0; x < width; ++x) {
        COLORREF c = s.Get(x, y0 + y);
        out[4 * x] = GetBValue(c);
        out[4 * x + 1] = GetGValue(c);
        out[4 * x + 2] = GetRValue(c);
        out[4 * x + 3] = 0;
      }
    }
    xcb_put_image(d.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, found->second.id, d.gc, static_cast<std::uint16_t>(width),
                  static_cast<std::uint16_t>(rows), 0, static_cast<std::int16_t>(y0), 0, 24,
                  static_cast<std::uint32_t>(pixels.size()), pixels.data());
  }
  xcb_flush(d.connection);
}

// Exposed for the routing's repaint guard.
void BeginOwnPaint() { ++painting; }
// Must follow each BeginOwnPaint on the same thread; a count left above zero would silence
// AskForPaint there for good.
void EndOwnPaint() { --painting; }

}  // namespace lumaro::display
