// Showing, moving and sizing windows (WM_SHOWWINDOW, WM_MOVE, WM_SIZE), and
// their window and client rectangles.
#include <algorithm>
#include <cstdint>

#include "platform/shell/app_bar.h"
#include "platform/user/local_window.h"
#include "platform/user/window_family.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_observer.h"
#include "platform/user/window_table.h"

using namespace lumaro::user;

namespace {

void NotifyObserver(HWND hwnd) {
  if (const WindowObserver* o = Observer(); o && o->changed) o->changed(hwnd);
}

void NotifyGeometry(HWND hwnd, const RECT& before, const RECT& after, DWORD style) {
  if (!FindLocalWindow(hwnd)) return;
  if (before.left != after.left || before.top != after.top) {
    SendMessage(hwnd, WM_MOVE, 0, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(after.left), static_cast<WORD>(after.top))));
  }
  if (before.right - before.left != after.right - after.left || before.bottom - before.top != after.bottom - after.top) {
    auto rec = WindowTable::Find(hwnd);
    SIZE client = ClientSizeOf(style, rec ? rec->class_name : std::string(), static_cast<int>(after.right - after.left),
                               static_cast<int>(after.bottom - after.top));
    SendMessage(hwnd, WM_SIZE, 0,
                static_cast<LPARAM>(MAKELONG(static_cast<WORD>(client.cx), static_cast<WORD>(client.cy))));
  }
}

}  // namespace

BOOL IsIconic(HWND hwnd) {
  auto rec = WindowTable::Find(hwnd);
  return rec && (rec->style & WS_MINIMIZE) != 0 ? TRUE : FALSE;
}

BOOL ShowWindow(HWND hwnd, int command) {
  auto rec = WindowTable::Find(hwnd);
  if (!rec) return FALSE;
  bool was_visible = (rec->style & WS_VISIBLE) != 0;
  bool was_minimized = (rec->style & WS_MINIMIZE) != 0;
  bool visible = command != SW_HIDE;
  bool minimized = command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE;
  WindowTable::Update(hwnd, [&](WindowState& st) {
    st.style = visible ? (st.style | WS_VISIBLE) : (st.style & ~WS_VISIBLE);
    st.style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    if (minimized) st.style |= WS_MINIMIZE;
    if (command == SW_MAXIMIZE) st.style |= WS_MAXIMIZE;
  });
  if (was_visible != visible && FindLocalWindow(hwnd)) SendMessage(hwnd, WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
  if (was_visible && !visible) lumaro::shell::NoteWindowHidden(hwnd);
  // Minimising and restoring tell the window, whose size stays as it was.
  if (command != SW_HIDE && minimized != was_minimized && FindLocalWindow(hwnd)) {
    RECT r{};
    GetClientRect(hwnd, &r);
    SendMessage(hwnd, WM_SIZE, minimized ? SIZE_MINIMIZED : (command == SW_MAXIMIZE ? SIZE_MAXIMIZED : SIZE_RESTORED),
                static_cast<LPARAM>(MAKELONG(static_cast<WORD>(r.right), static_cast<WORD>(r.bottom))));
  }
  NotifyObserver(hwnd);
  return was_visible ? TRUE : FALSE;
}

namespace {

// The Z order: HWND_TOPMOST sets WS_EX_TOPMOST and puts the window first;
// HWND_NOTOPMOST takes a topmost window out of the band, first of the rest;
// HWND_TOP puts it first of its band among its siblings, HWND_BOTTOM last of
// all (out of the topmost band), a sibling's handle right after that
// sibling. Top-level windows are each other's siblings. There is no screen:
// the order is kept, and Tab, GetWindow and WindowFromPoint follow it.
void SetTopmost(HWND hwnd, bool topmost) {
  WindowTable::Update(hwnd, [topmost](WindowState& st) {
    st.ex_style = topmost ? (st.ex_style | WS_EX_TOPMOST) : (st.ex_style & ~WS_EX_TOPMOST);
  });
}

void PlaceInZOrder(HWND hwnd, HWND insert_after, DWORD ex_style) {
  if (insert_after == HWND_TOPMOST) {
    SetTopmost(hwnd, true);
    WindowTable::PlaceAfter(hwnd, HWND());
    return;
  }
  if (insert_after == HWND_NOTOPMOST) {
    if (!(ex_style & WS_EX_TOPMOST)) return;
    SetTopmost(hwnd, false);
    WindowTable::PlaceAfter(hwnd, HWND());
    return;
  }
  if (insert_after == HWND_BOTTOM) {
    if (ex_style & WS_EX_TOPMOST) SetTopmost(hwnd, false);
    WindowTable::PlaceAfter(hwnd, WindowTable::kPlaceLast);
    return;
  }
  WindowTable::PlaceAfter(hwnd, insert_after);  // HWND_TOP is null: first
}

}  // namespace

BOOL SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
  auto rec = WindowTable::Find(hwnd);
  if (!rec) return FALSE;
  if (!(flags & SWP_NOZORDER)) PlaceInZOrder(hwnd, insert_after, rec->ex_style);
  HWND container = ContainerOf(*rec);
  POINT origin = container ? ClientOrigin(container) : POINT{0, 0};
  RECT before = rec->rect;
  RECT after = before;
  if (!(flags & SWP_NOMOVE)) {
    after.left = Coordinate(std::int64_t{origin.x} + x);
    after.top = Coordinate(std::int64_t{origin.y} + y);
    after.right = Coordinate(std::int64_t{after.left} + (before.right - before.left));
    after.bottom = Coordinate(std::int64_t{after.top} + (before.bottom - before.top));
  }
  if (!(flags & SWP_NOSIZE)) {
    after.right = Coordinate(std::int64_t{after.left} + std::max(0, cx));
    after.bottom = Coordinate(std::int64_t{after.top} + std::max(0, cy));
  }
  if (!WindowTable::Place(hwnd, after)) return FALSE;
  NotifyGeometry(hwnd, before, after, rec->style);
  NotifyObserver(hwnd);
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
  SIZE client = ClientSizeOf(rec->style, rec->class_name, static_cast<int>(rec->rect.right - rec->rect.left),
                             static_cast<int>(rec->rect.bottom - rec->rect.top));
  *rect = RECT{0, 0, client.cx, client.cy};
  return TRUE;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
  auto rec = WindowTable::Find(hwnd);
  if (!rec || !placement) return FALSE;
  placement->flags = 0;
  placement->showCmd = (rec->style & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                       : (rec->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                                    : SW_SHOWNORMAL;
  placement->ptMinPosition = POINT{-1, -1};
  placement->ptMaxPosition = POINT{-1, -1};
  placement->rcNormalPosition = rec->rect;
  return TRUE;
}
