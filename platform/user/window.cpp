// Classes, window creation and destruction, the default procedure, and the
// lookups that work on windows of any process.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "platform/kernel/error.h"
#include "platform/user/class_name.h"
#include "platform/user/local_window.h"
#include "platform/user/message_port.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_table.h"

using namespace lumaro::user;

namespace {

ATOM Register(UINT style, WNDPROC proc, int window_extra, HINSTANCE instance, LPCSTR name) {
  if (!name || !*name || !proc || window_extra < 0) return 0;
  auto cls = std::make_shared<WindowClass>();
  cls->name = std::string(name).substr(0, kClassNameMax);
  cls->style = style;
  cls->proc = proc;
  cls->window_extra = window_extra;
  cls->instance = instance;
  if (!AddClass(cls)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  return cls->atom;
}

// The screen position of a window's client area.
POINT ClientOrigin(HWND hwnd) {
  auto rec = WindowTable::Find(hwnd);
  if (!rec) return {0, 0};
  FrameMetrics f = FrameOf(rec->style);
  return {rec->rect.left + f.border, rec->rect.top + f.border + f.caption};
}

std::shared_ptr<LocalWindow> OwnWindow(HWND hwnd) {
  auto w = FindLocalWindow(hwnd);
  if (!w || !WindowTable::Find(hwnd)) return nullptr;
  return w;
}

void CopyOut(const std::string& text, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return;
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

bool HoldsOwnText(HWND hwnd) {
  auto w = FindLocalWindow(hwnd);
  return w && w->cls && strcasecmp(w->cls->name.c_str(), "Edit") == 0;
}

void SetTitle(HWND hwnd, const std::string& text) {
  WindowTable::Update(hwnd, [&](WindowState& st) { st.title = text; });
}

void NotifyGeometry(HWND hwnd, const RECT& before, const RECT& after, DWORD style) {
  if (!FindLocalWindow(hwnd)) return;
  if (before.left != after.left || before.top != after.top) {
    SendMessage(hwnd, WM_MOVE, 0, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(after.left), static_cast<WORD>(after.top))));
  }
  if (before.right - before.left != after.right - after.left || before.bottom - before.top != after.bottom - after.top) {
    FrameMetrics f = FrameOf(style);
    int cw = std::max(0, static_cast<int>(after.right - after.left) - 2 * f.border);
    int ch = std::max(0, static_cast<int>(after.bottom - after.top) - 2 * f.border - f.caption);
    SendMessage(hwnd, WM_SIZE, 0, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(cw), static_cast<WORD>(ch))));
  }
}

void PurgeQueue(ThreadQueue& q, HWND hwnd) {
  std::lock_guard<std::mutex> lock(q.mu);
  std::erase_if(q.posted, [&](const MSG& m) { return m.hwnd == hwnd; });
  std::erase_if(q.timers, [&](const Timer& t) { return t.hwnd == hwnd; });
}

}  // namespace

ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc) return 0;
  return Register(wc->style, wc->lpfnWndProc, wc->cbWndExtra, wc->hInstance, wc->lpszClassName);
}

ATOM RegisterClassEx(const WNDCLASSEX* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEX)) return 0;
  return Register(wc->style, wc->lpfnWndProc, wc->cbWndExtra, wc->hInstance, wc->lpszClassName);
}

BOOL UnregisterClass(LPCSTR class_name, HINSTANCE) {
  if (!class_name) return FALSE;
  return RemoveClass(class_name) ? TRUE : FALSE;
}

HWND CreateWindowEx(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  auto cls = class_name ? FindClass(class_name) : nullptr;
  if (!cls && class_name) {
    RegisterSystemClasses();
    cls = FindClass(class_name);
  }
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  if (parent && !WindowTable::Find(parent)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if ((style & WS_CHILD) && !parent) return nullptr;
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) {
    width = 640;
    height = 480;
  }
  POINT origin = parent ? ClientOrigin(parent) : POINT{0, 0};
  EnsureMessagePort();

  WindowRecord rec;
  rec.parent = parent;
  rec.style = style & ~WS_VISIBLE;  // shown once created
  rec.ex_style = ex_style;
  rec.rect = RECT{origin.x + x, origin.y + y, origin.x + x + width, origin.y + y + height};
  rec.class_name = cls->name;
  rec.title = window_name ? window_name : "";
  HWND hwnd = WindowTable::Add(rec);
  if (!hwnd) return nullptr;

  auto w = std::make_shared<LocalWindow>();
  w->hwnd = hwnd;
  w->cls = cls;
  w->proc = cls->proc;
  w->extra.assign(static_cast<std::size_t>(cls->window_extra), 0);
  w->instance = instance;
  w->id = (style & WS_CHILD) ? static_cast<LONG_PTR>(menu.Value()) : 0;
  w->queue = CurrentQueue();
  AddLocalWindow(w);

  CREATESTRUCT cs{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style), window_name,
                  class_name, ex_style};
  if (!CallProc(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    CallProc(w, WM_NCDESTROY, 0, 0);
    PurgeQueue(*w->queue, hwnd);
    WindowTable::Remove(hwnd);
    RemoveLocalWindow(hwnd);
    return nullptr;
  }
  if (CallProc(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
  auto w = OwnWindow(hwnd);
  if (!w || w->destroying || w->queue.get() != CurrentQueue().get()) return FALSE;
  w->destroying = true;
  WindowTable::Update(hwnd, [](WindowState& st) { st.style &= ~WS_VISIBLE; });
  CallProc(w, WM_DESTROY, 0, 0);
  for (const auto& child : WindowTable::List()) {
    if (child.parent == hwnd && child.pid == getpid()) DestroyWindow(child.hwnd);
  }
  CallProc(w, WM_NCDESTROY, 0, 0);
  PurgeQueue(*w->queue, hwnd);
  WindowTable::Remove(hwnd);
  RemoveLocalWindow(hwnd);
  return TRUE;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (!proc) return 0;
  return proc(hwnd, msg, wparam, lparam);
}

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_NCCREATE:
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SETTEXT:
      SetTitle(hwnd, lparam ? reinterpret_cast<const char*>(lparam) : "");
      return TRUE;
    case WM_GETTEXT: {
      auto rec = WindowTable::Find(hwnd);
      if (!rec || wparam == 0) return 0;
      CopyOut(rec->title, reinterpret_cast<LPSTR>(lparam), static_cast<int>(wparam));
      return static_cast<LRESULT>(std::min(rec->title.size(), static_cast<std::size_t>(wparam - 1)));
    }
    case WM_GETTEXTLENGTH: {
      auto rec = WindowTable::Find(hwnd);
      return rec ? static_cast<LRESULT>(rec->title.size()) : 0;
    }
    case WM_QUERYENDSESSION:
      return TRUE;
    default:
      return 0;
  }
}

BOOL IsWindow(HWND hwnd) { return WindowTable::Find(hwnd) ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND hwnd) {
  for (int depth = 0; hwnd && depth < 64; ++depth) {
    auto rec = WindowTable::Find(hwnd);
    if (!rec || !(rec->style & WS_VISIBLE)) return FALSE;
    hwnd = rec->parent;
  }
  return TRUE;
}

BOOL IsChild(HWND parent, HWND hwnd) {
  if (!parent) return FALSE;
  for (int depth = 0; hwnd && depth < 64; ++depth) {
    auto rec = WindowTable::Find(hwnd);
    if (!rec) return FALSE;
    if (rec->parent == parent) return TRUE;
    hwnd = rec->parent;
  }
  return FALSE;
}

HWND GetParent(HWND hwnd) {
  auto rec = WindowTable::Find(hwnd);
  return rec ? rec->parent : nullptr;
}

HWND FindWindow(LPCSTR class_name, LPCSTR window_name) {
  for (const auto& rec : WindowTable::List()) {
    if (rec.parent) continue;
    if (class_name && !SameName(rec.class_name, class_name)) continue;
    if (window_name && !SameName(rec.title, window_name)) continue;
    return rec.hwnd;
  }
  return nullptr;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lparam) {
  if (!proc) return FALSE;
  for (const auto& rec : WindowTable::List()) {
    if (rec.parent) continue;
    if (!proc(rec.hwnd, lparam)) break;
  }
  return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
  auto rec = WindowTable::Find(hwnd);
  if (!rec || !buffer || size <= 0) return 0;
  CopyOut(rec->class_name, buffer, size);
  return static_cast<int>(std::strlen(buffer));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
  if (buffer && size > 0) buffer[0] = '\0';
  // An edit of this process answers for itself: it holds more text than the
  // table keeps.
  if (buffer && size > 0 && HoldsOwnText(hwnd)) {
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
  }
  auto rec = WindowTable::Find(hwnd);
  if (!rec || !buffer || size <= 0) return 0;
  CopyOut(rec->title, buffer, size);
  return static_cast<int>(std::strlen(buffer));
}

int GetWindowTextLength(HWND hwnd) {
  if (HoldsOwnText(hwnd)) return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
  auto rec = WindowTable::Find(hwnd);
  return rec ? static_cast<int>(rec->title.size()) : 0;
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  if (!WindowTable::Find(hwnd)) return FALSE;
  if (FindLocalWindow(hwnd)) return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
  SetTitle(hwnd, text ? text : "");
  return TRUE;
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD process_id) {
  auto rec = WindowTable::Find(hwnd);
  if (process_id) *process_id = rec ? static_cast<DWORD>(rec->pid) : 0;
  return rec ? static_cast<DWORD>(rec->tid) : 0;
}

namespace {

// Reads or writes the window's own longs; extra bytes are `width` wide.
bool AccessLong(HWND hwnd, int index, std::size_t width, LONG_PTR* get, const LONG_PTR* set) {
  auto rec = WindowTable::Find(hwnd);
  if (!rec) return false;
  if (index == GWL_STYLE || index == GWL_EXSTYLE) {
    DWORD old = index == GWL_STYLE ? rec->style : rec->ex_style;
    if (get) *get = static_cast<LONG>(old);
    if (set) {
      DWORD v = static_cast<DWORD>(*set);
      WindowTable::Update(hwnd, [&](WindowState& st) { (index == GWL_STYLE ? st.style : st.ex_style) = v; });
    }
    return true;
  }
  if (index == GWLP_HWNDPARENT) {
    if (get) *get = static_cast<LONG_PTR>(rec->parent.Value());
    return !set;
  }
  auto w = FindLocalWindow(hwnd);
  if (!w) return false;  // the rest stays in the owning process
  LONG_PTR* field = nullptr;
  LONG_PTR proc_value = reinterpret_cast<LONG_PTR>(w->proc);
  LONG_PTR instance_value = static_cast<LONG_PTR>(w->instance.Value());
  switch (index) {
    case GWLP_USERDATA: field = &w->user_data; break;
    case GWLP_ID: field = &w->id; break;
    case GWLP_WNDPROC: field = &proc_value; break;
    case GWLP_HINSTANCE: field = &instance_value; break;
    default: break;
  }
  if (field) {
    if (get) *get = *field;
    if (set) {
      *field = *set;
      if (index == GWLP_WNDPROC) w->proc = reinterpret_cast<WNDPROC>(*set);
      if (index == GWLP_HINSTANCE) w->instance = HINSTANCE::FromValue(static_cast<std::uint32_t>(*set));
    }
    return true;
  }
  if (index < 0 || static_cast<std::size_t>(index) + width > w->extra.size()) return false;
  std::uint8_t* p = w->extra.data() + index;
  if (get) {
    if (width == 4) {
      std::int32_t v;
      std::memcpy(&v, p, 4);
      *get = v;
    } else {
      std::memcpy(get, p, sizeof(LONG_PTR));
    }
  }
  if (set) {
    if (width == 4) {
      std::int32_t v = static_cast<std::int32_t>(*set);
      std::memcpy(p, &v, 4);
    } else {
      std::memcpy(p, set, sizeof(LONG_PTR));
    }
  }
  return true;
}

}  // namespace

LONG GetWindowLong(HWND hwnd, int index) {
  LONG_PTR v = 0;
  return AccessLong(hwnd, index, 4, &v, nullptr) ? static_cast<LONG>(v) : 0;
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  LONG_PTR old = 0;
  LONG_PTR v = value;
  return AccessLong(hwnd, index, 4, &old, &v) ? static_cast<LONG>(old) : 0;
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  LONG_PTR v = 0;
  return AccessLong(hwnd, index, sizeof(LONG_PTR), &v, nullptr) ? v : 0;
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  LONG_PTR old = 0;
  return AccessLong(hwnd, index, sizeof(LONG_PTR), &old, &value) ? old : 0;
}

BOOL ShowWindow(HWND hwnd, int command) {
  auto rec = WindowTable::Find(hwnd);
  if (!rec) return FALSE;
  bool was_visible = (rec->style & WS_VISIBLE) != 0;
  bool visible = command != SW_HIDE;
  WindowTable::Update(hwnd, [&](WindowState& st) {
    st.style = visible ? (st.style | WS_VISIBLE) : (st.style & ~WS_VISIBLE);
    st.style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE) st.style |= WS_MINIMIZE;
    if (command == SW_MAXIMIZE) st.style |= WS_MAXIMIZE;
  });
  if (was_visible != visible && FindLocalWindow(hwnd)) SendMessage(hwnd, WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
  return was_visible ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
  auto rec = WindowTable::Find(hwnd);
  if (!rec) return FALSE;
  POINT origin = rec->parent ? ClientOrigin(rec->parent) : POINT{0, 0};
  RECT before = rec->rect;
  RECT after = before;
  if (!(flags & SWP_NOMOVE)) {
    after.left = origin.x + x;
    after.top = origin.y + y;
    after.right = after.left + (before.right - before.left);
    after.bottom = after.top + (before.bottom - before.top);
  }
  if (!(flags & SWP_NOSIZE)) {
    after.right = after.left + std::max(0, cx);
    after.bottom = after.top + std::max(0, cy);
  }
  WindowTable::Update(hwnd, [&](WindowState& st) { st.rect = after; });
  NotifyGeometry(hwnd, before, after, rec->style);
  if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, SW_SHOWNA);
  if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  auto rec = WindowTable::Find(hwnd);
  if (!rec || !rect) return FALSE;
  *rect = rec->rect;
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  auto rec = WindowTable::Find(hwnd);
  if (!rec || !rect) return FALSE;
  FrameMetrics f = FrameOf(rec->style);
  rect->left = 0;
  rect->top = 0;
  rect->right = std::max(0, static_cast<int>(rec->rect.right - rec->rect.left) - 2 * f.border);
  rect->bottom = std::max(0, static_cast<int>(rec->rect.bottom - rec->rect.top) - 2 * f.border - f.caption);
  return TRUE;
}
