// The title a window keeps in the table, as the text calls copy it out and
// store it (internal to the window files).
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/user/window_table.h"

namespace lumaro::user {

// Copies at most size - 1 bytes and a zero.
inline void CopyWindowText(const std::string& text, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return;
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

inline void StoreWindowTitle(HWND hwnd, const std::string& text) {
  WindowTable::Update(hwnd, [&](WindowState& st) { st.title = text; });
}

}  // namespace lumaro::user
