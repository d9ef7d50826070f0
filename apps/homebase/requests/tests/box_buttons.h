// Answers a suite message box of the main program as a person would: by
// clicking the button that reads as the answer does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/dialog/scripted_input.h"
#include "platform/windows.h"

namespace homebase::test {

inline void ClickBoxButton(HWND box, int answer) {
  const char* label = answer == IDRETRY ? "Retry" : answer == IDCANCEL ? "Cancel" : "OK";
  for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char text[64] = "";
    GetWindowText(c, text, sizeof text);
    std::string plain;
    for (const char* t = text; *t; ++t)
      if (*t != '&') plain += *t;
    if (plain == label && IsWindowVisible(c)) {
      lumaro::dialog::Click(c);
      return;
    }
  }
  ADD_FAILURE() << "no button " << label;
  PostMessage(box, WM_COMMAND, IDCANCEL, 0);
}

}  // namespace homebase::test
