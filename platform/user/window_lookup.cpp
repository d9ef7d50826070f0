// Lookups that work on the windows of any process of the root: whether a
// window lives and shows, its family, class and title, its owner, and the
// top-level windows by class and title.
#include <cstring>
#include <strings.h>

#include "platform/user/class_name.h"
#include "platform/user/local_window.h"
#include "platform/user/window_family.h"
#include "platform/user/window_observer.h"
#include "platform/user/window_search.h"
#include "platform/user/window_table.h"
#include "platform/user/window_text.h"

using namespace lumaro::user;

namespace {

bool HoldsOwnText(HWND hwnd) {
  auto w = FindLocalWindow(hwnd);
  return w && w->cls && strcasecmp(w->cls->name.c_str(), "Edit") == 0;
}

}  // namespace

BOOL IsWindow(HWND hwnd) { return WindowTable::Find(hwnd) ? TRUE : FALSE; }

namespace lumaro::user {

bool VisibleBelowTopLevel(HWND hwnd, HWND* top) {
  for (int depth = 0; depth < 64; ++depth) {
    auto rec = WindowTable::Find(hwnd);
    if (!rec) return false;
    HWND container = ContainerOf(*rec);
    if (!container) {
      if (top) *top = hwnd;
      return true;
    }
    if (!(rec->style & WS_VISIBLE)) return false;
    hwnd = container;
  }
  return false;
}

}  // namespace lumaro::user

// An owned pop-up shows whether its owner does or not: only the windows it
// lies in count.
BOOL IsWindowVisible(HWND hwnd) {
  HWND top;
  if (!VisibleBelowTopLevel(hwnd, &top)) return FALSE;
  auto rec = WindowTable::Find(top);
  return rec && (rec->style & WS_VISIBLE) ? TRUE : FALSE;
}

// An owned pop-up is no child of its owner.
BOOL IsChild(HWND parent, HWND hwnd) {
  if (!parent) return FALSE;
  for (int depth = 0; hwnd && depth < 64; ++depth) {
    auto rec = WindowTable::Find(hwnd);
    if (!rec) return FALSE;
    HWND container = ContainerOf(*rec);
    if (container == parent) return TRUE;
    hwnd = container;
  }
  return FALSE;
}

HWND GetParent(HWND hwnd) {
  auto rec = WindowTable::Find(hwnd);
  return rec ? rec->parent : nullptr;
}

// Owned pop-ups are top-level windows too, as a program's dialogs are.
HWND FindWindow(LPCSTR class_name, LPCSTR window_name) {
  return FindWindowEx(nullptr, nullptr, class_name, window_name);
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
  CopyWindowText(rec->class_name, buffer, size);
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
  CopyWindowText(rec->title, buffer, size);
  return static_cast<int>(std::strlen(buffer));
}

int GetWindowTextLength(HWND hwnd) {
  if (HoldsOwnText(hwnd)) return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
  auto rec = WindowTable::Find(hwnd);
  return rec ? static_cast<int>(rec->title.size()) : 0;
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  if (!WindowTable::Find(hwnd)) return FALSE;
  BOOL done = TRUE;
  if (FindLocalWindow(hwnd)) {
    done = SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
  } else {
    StoreWindowTitle(hwnd, text ? text : "");
  }
  if (const lumaro::user::WindowObserver* o = lumaro::user::Observer(); o && o->changed) o->changed(hwnd);
  return done;
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD process_id) {
  auto rec = WindowTable::Find(hwnd);
  if (process_id) *process_id = rec ? static_cast<DWORD>(rec->pid) : 0;
  return rec ? static_cast<DWORD>(rec->tid) : 0;
}
