// FindWindowEx and EnumThreadWindows over the root's window table.
#include "platform/user/window_search.h"

#include <algorithm>
#include <vector>

#include "platform/user/class_name.h"
#include "platform/user/window_table.h"

using lumaro::user::WindowRecord;
using lumaro::user::WindowTable;

namespace {

// The windows that are no child of any window, owned pop-ups among them, in
// their order.
std::vector<WindowRecord> TopLevelInOrder() {
  std::vector<WindowRecord> out;
  // List answers in slot order, and slots are reused, so a newer window can come before an older
  // one until the sort below.
  for (auto& rec : WindowTable::List()) {
    if (!(rec.style & WS_CHILD)) out.push_back(std::move(rec));
  }
  std::stable_sort(out.begin(), out.end(), [](const WindowRecord& a, const WindowRecord& b) { return a.order < b.order; });
  return out;
}

// A null filter matches anything, but an empty window_name is still compared with the title.
bool Matches(const WindowRecord& rec, LPCSTR class_name, LPCSTR window_name) {
  return (!class_name || lumaro::user::SameName(rec.class_name, class_name)) &&
         (!window_name || lumaro::user::SameName(rec.title, window_name));
}

}  // namespace

HWND FindWindowEx(HWND parent, HWND child_after, LPCSTR class_name, LPCSTR window_name) {
  std::vector<WindowRecord> candidates;
  if (parent) {
    for (HWND child : WindowTable::Children(parent)) {
      // Children and Find each take the table's lock on their own, so a child may end between them
      // and is then left out.
      if (auto rec = WindowTable::Find(child)) candidates.push_back(std::move(*rec));
    }
  } else {
    candidates = TopLevelInOrder();
  }
  auto at = candidates.begin();
  if (child_after) {
    // Passing the last result back as `child_after` walks through all matches. If that window has
    // ended meanwhile, the walk stops with null.
    at = std::find_if(candidates.begin(), candidates.end(), [&](const WindowRecord& r) { return r.hwnd == child_after; });
    if (at == candidates.end()) return nullptr;
    ++at;
  }
  for (; at != candidates.end(); ++at) {
    if (Matches(*at, class_name, window_name)) return at->hwnd;
  }
  return nullptr;
}

BOOL EnumThreadWindows(DWORD thread_id, WNDENUMPROC proc, LPARAM lparam) {
  if (!proc) return FALSE;
  bool any = false;
  // The loop runs over copies with no lock held, so `proc` may make or destroy windows. New ones
  // are not visited, and ended ones may still be passed.
  for (const WindowRecord& rec : TopLevelInOrder()) {
    if (static_cast<DWORD>(rec.tid) != thread_id) continue;
    any = true;
    if (!proc(rec.hwnd, lparam)) return FALSE;
  }
  return any ? TRUE : FALSE;
}
