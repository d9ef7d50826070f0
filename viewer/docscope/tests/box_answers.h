// A message box answered as a person reads and answers it: its texts (the
// caption, then every child's) and the button with a given label pressed.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dialog/scripted_input.h"
#include "platform/windows.h"

namespace docscope_test {

inline std::vector<std::string> BoxTexts(HWND dialog) {
  std::vector<std::string> texts;
  char caption[256] = {};
  GetWindowText(dialog, caption, sizeof caption);
  texts.push_back(caption);
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM all) {
        char text[512] = {};
        GetWindowText(child, text, sizeof text);
        reinterpret_cast<std::vector<std::string>*>(all)->push_back(text);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&texts));
  return texts;
}

// Clicks the child of `dialog` whose text (its "&" left out) is `label`.
inline bool PressLabelled(HWND dialog, const std::string& label) {
  struct Find {
    std::string label;
    HWND found;
  } find{label, HWND()};
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM data) {
        auto* f = reinterpret_cast<Find*>(data);
        char text[128] = {};
        GetWindowText(child, text, sizeof text);
        std::string plain(text);
        plain.erase(std::remove(plain.begin(), plain.end(), '&'), plain.end());
        if (plain == f->label) f->found = child;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&find));
  if (find.found) lumaro::dialog::Click(find.found);
  return static_cast<bool>(find.found);
}

}  // namespace docscope_test
