// Reading what a dialog shows: an item's text and the caption.
#pragma once

#include <string>

#include "platform/windows.h"

namespace faxflow::test {

inline std::string ItemText(HWND dialog, int id) {
  char text[512] = "";
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

inline std::string Caption(HWND window) {
  char text[128] = "";
  GetWindowText(window, text, sizeof text);
  return text;
}

}  // namespace faxflow::test
