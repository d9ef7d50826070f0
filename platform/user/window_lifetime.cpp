// Window creation and destruction, and the default window procedure.
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "platform/kernel/error.h"
#include "platform/paint/child_windows.h"
#include "platform/shell/app_bar.h"
#include "platform/user/hooks.h"
#include "platform/user/hooks_dispatch.h"
#include "platform/user/input.h"
#include "platform/user/local_window.h"
#include "platform/user/message_port.h"
#include "platform/user/mouse_activate.h"
#include "platform/user/move_loop.h"
#include "platform/user/scroll_info.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_observer.h"
#include "platform/user/window_region.h"
#include "platform/user/window_table.h"
#include "platform/user/window_text.h"

using namespace lumaro::user;

namespace {

std::shared_ptr<LocalWindow> OwnWindow(HWND hwnd) {
  auto w = FindLocalWindow(hwnd);
  if (!w || !WindowTable::Find(hwnd)) return nullptr;
  return w;
}

void PurgeQueue(ThreadQueue& q, HWND hwnd) {
  std::lock_guard<std::mutex> lock(q.mu);
  std::erase_if(q.posted, [&](const MSG& m) { return m.hwnd == hwnd; });
  std::erase_if(q.timers, [&](const Timer& t) { return t.hwnd == hwnd; });
}

}  // namespace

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
  // A child is placed in its parent's client area; a pop-up's owner is no
  // parent, and its place is on the screen.
  POINT origin = (style & WS_CHILD) ? ClientOrigin(parent) : POINT{0, 0};
  EnsureMessagePort();

  WindowRecord rec;
  rec.parent = parent;
  rec.style = style & ~WS_VISIBLE;  // shown once created
  rec.ex_style = ex_style;
  std::int64_t left = std::int64_t{origin.x} + x, top = std::int64_t{origin.y} + y;
  rec.rect = RECT{Coordinate(left), Coordinate(top), Coordinate(left + std::max(0, width)),
                  Coordinate(top + std::max(0, height))};
  rec.class_name = cls->name;
  rec.title = window_name ? window_name : "";
  auto w = std::make_shared<LocalWindow>();
  w->cls = cls;
  w->proc = cls->proc;
  w->extra.assign(static_cast<std::size_t>(cls->window_extra), 0);
  w->instance = instance;
  w->id = (style & WS_CHILD) ? static_cast<LONG_PTR>(menu.Value()) : 0;
  w->queue = CurrentQueue();
  HWND hwnd = WindowTable::Add(rec, [&](HWND chosen) {
    w->hwnd = chosen;
    AddLocalWindow(w);
  });
  if (!hwnd) return nullptr;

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
  if (!parent && !(style & WS_CHILD)) lumaro::user::RunShellHooks(HSHELL_WINDOWCREATED, hwnd);
  return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
  auto w = OwnWindow(hwnd);
  if (!w || w->destroying || w->queue.get() != CurrentQueue().get()) return FALSE;
  w->destroying = true;
  if (auto rec = WindowTable::Find(hwnd); rec && !rec->parent && !(rec->style & WS_CHILD))
    lumaro::user::RunShellHooks(HSHELL_WINDOWDESTROYED, hwnd);
  WindowTable::Update(hwnd, [](WindowState& st) { st.style &= ~WS_VISIBLE; });
  CallProc(w, WM_DESTROY, 0, 0);
  for (const auto& child : WindowTable::List()) {
    if (child.parent == hwnd && child.pid == lumaro::user::CurrentProcessId()) DestroyWindow(child.hwnd);
  }
  CallProc(w, WM_NCDESTROY, 0, 0);
  if (const lumaro::user::WindowObserver* o = lumaro::user::Observer(); o && o->destroyed) o->destroyed(hwnd);
  PurgeQueue(*w->queue, hwnd);
  WindowTable::Remove(hwnd);
  RemoveLocalWindow(hwnd);
  lumaro::user::ForgetScrollState(hwnd);
  lumaro::user::ForgetWindowRegion(hwnd);
  lumaro::shell::NoteWindowHidden(hwnd);
  return TRUE;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (!proc) return 0;
  return proc(hwnd, msg, wparam, lparam);
}

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (LRESULT bars = 0; lumaro::user::DefScrollBarMessage(hwnd, msg, wparam, lparam, &bars)) return bars;
  if (LRESULT moved = 0; lumaro::user::DefMoveMessage(hwnd, msg, wparam, lparam, &moved)) return moved;
  switch (msg) {
    case WM_NCCREATE:
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SETTEXT:
      StoreWindowTitle(hwnd, lparam ? reinterpret_cast<const char*>(lparam) : "");
      return TRUE;
    case WM_GETTEXT: {
      auto rec = WindowTable::Find(hwnd);
      if (!rec || wparam == 0) return 0;
      CopyWindowText(rec->title, reinterpret_cast<LPSTR>(lparam), static_cast<int>(wparam));
      return static_cast<LRESULT>(std::min(rec->title.size(), static_cast<std::size_t>(wparam - 1)));
    }
    case WM_GETTEXTLENGTH: {
      auto rec = WindowTable::Find(hwnd);
      return rec ? static_cast<LRESULT>(rec->title.size()) : 0;
    }
    case WM_SETICON:
    case WM_GETICON: {
      auto w = lumaro::user::FindLocalWindow(hwnd);
      if (!w || wparam > ICON_BIG) return 0;
      HICON held = w->icons[wparam];
      if (msg == WM_SETICON) w->icons[wparam] = HICON::FromValue(static_cast<std::uint32_t>(lparam));
      return static_cast<LRESULT>(held.Value());
    }
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_MOUSEACTIVATE: {
      // A child asks its parent first; a window with no say activates.
      HWND parent = (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : HWND();
      if (parent) {
        if (LRESULT answer = SendMessage(parent, WM_MOUSEACTIVATE, wparam, lparam)) return answer;
      }
      return MA_ACTIVATE;
    }
    case WM_NCHITTEST: {
      // A screen point in the client area is HTCLIENT; elsewhere
      // nowhere, unless a scroll bar or the window's own answer says more.
      POINT p{static_cast<std::int16_t>(LOWORD(lparam)), static_cast<std::int16_t>(HIWORD(lparam))};
      RECT client{};
      GetClientRect(hwnd, &client);
      POINT origin{0, 0};
      ClientToScreen(hwnd, &origin);
      const bool inside = p.x >= origin.x && p.x < origin.x + client.right && p.y >= origin.y &&
                          p.y < origin.y + client.bottom;
      return inside ? HTCLIENT : HTNOWHERE;
    }
    default:
      return 0;
  }
}
