/*
 * Turns module resources or blank images into cursor handles and remembers them in one
 * process-wide map, while the current cursor is kept separately for each thread. LoadCursor tries
 * the map, then the module's resource, then makes a blank cursor for a numbered name.
 */
#include "platform/paint/cursors.h"

#include <map>
#include <string>
#include <utility>
#include <mutex>

#include "platform/gdi/gdi.h"
#include "platform/paint/icons.h"

namespace {

// A module's cursor resource, null when it has none (or it is no cursor file).
HCURSOR CursorResource(HINSTANCE module, LPCSTR name) {
  if (!module) return HCURSOR();
  HRSRC res = FindResource(module, name, RT_GROUP_CURSOR);
  if (!res) return HCURSOR();
  const BYTE* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, res)));
  if (!bytes) return HCURSOR();
  return lumaro::paint::ImageFromIconFile(bytes, SizeofResource(module, res), 32, 32);
}

}  // namespace

HCURSOR LoadCursor(HINSTANCE module, LPCSTR name) {
  static std::mutex lock;
  static auto* cursors = new std::map<std::pair<ULONG_PTR, std::string>, HCURSOR>;  // kept as long as the process
  // Held through loading and creation, so two threads asking for the same cursor cannot each make
  // one.
  std::lock_guard<std::mutex> guard(lock);
  // Adding 1 to the module value keeps key 0 for the null module. Number 32512 becomes the text
  // "#32512".
  const std::pair<ULONG_PTR, std::string> id{
      module ? static_cast<ULONG_PTR>(module.Value()) + 1 : 0,
      IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name)) : std::string(name ? name : "")};
  auto it = cursors->find(id);
  if (it != cursors->end()) return it->second;
  if (HCURSOR own = CursorResource(module, name)) return (*cursors)[id] = own;
  if (!IS_INTRESOURCE(name)) return HCURSOR();
  HBITMAP mask = CreateBitmap(32, 32, 1, 1, nullptr);
  HBITMAP color = CreateBitmap(32, 32, 1, 1, nullptr);
  ICONINFO info{FALSE, 0, 0, mask, color};
  HCURSOR cursor = CreateIconIndirect(&info);
  // CreateIconIndirect made its own copies, so these bitmaps are still ours to delete.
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
