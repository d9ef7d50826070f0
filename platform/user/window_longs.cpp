// Window longs: style and parent from the table, the rest (procedure, ID,
// user data, extra bytes) from the owning process.
#include <cstring>

#include "platform/user/local_window.h"
#include "platform/user/window_table.h"

using namespace lumaro::user;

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
