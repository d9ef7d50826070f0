#include "platform/user/window_words.h"

#include <cstring>

#include "platform/user/local_window.h"

namespace {

WORD* WordAt(HWND hwnd, int index, std::shared_ptr<lumaro::user::LocalWindow>& window) {
  window = lumaro::user::FindLocalWindow(hwnd);
  if (!window || index < 0 || static_cast<std::size_t>(index) + sizeof(WORD) > window->extra.size()) return nullptr;
  return reinterpret_cast<WORD*>(window->extra.data() + index);
}

}  // namespace

WORD GetWindowWord(HWND hwnd, int index) {
  std::shared_ptr<lumaro::user::LocalWindow> window;
  WORD value = 0;
  if (WORD* at = WordAt(hwnd, index, window)) std::memcpy(&value, at, sizeof value);
  return value;
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
  std::shared_ptr<lumaro::user::LocalWindow> window;
  WORD old = 0;
  if (WORD* at = WordAt(hwnd, index, window)) {
    std::memcpy(&old, at, sizeof old);
    std::memcpy(at, &value, sizeof value);
  }
  return old;
}
