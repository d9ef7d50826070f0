#include "platform/paint/cursors.h"

#include <map>
#include <utility>
#include <mutex>

#include "platform/gdi/gdi.h"
#include "platform/paint/icons.h"

HCURSOR LoadCursor(HINSTANCE module, LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return HCURSOR();
  static std::mutex lock;
  static auto* cursors = new std::map<std::pair<ULONG_PTR, ULONG_PTR>, HCURSOR>;  // kept as long as the process
  std::lock_guard<std::mutex> guard(lock);
  const std::pair<ULONG_PTR, ULONG_PTR> id{module ? static_cast<ULONG_PTR>(module.Value()) + 1 : 0,
                                           reinterpret_cast<ULONG_PTR>(name)};
  auto it = cursors->find(id);
  if (it != cursors->end()) return it->second;
  HBITMAP mask = CreateBitmap(32, 32, 1, 1, nullptr);
  HBITMAP color = CreateBitmap(32, 32, 1, 1, nullptr);
  ICONINFO info{FALSE, 0, 0, mask, color};
  HCURSOR cursor = CreateIconIndirect(&info);
  DeleteObject(mask);
  DeleteObject(color);
  (*cursors)[id] = cursor;
  return cursor;
}

namespace {
thread_local HCURSOR g_current_cursor{};
}  // namespace

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous = g_current_cursor;
  g_current_cursor = cursor;
  return previous;
}

HCURSOR GetCursor() { return g_current_cursor; }
