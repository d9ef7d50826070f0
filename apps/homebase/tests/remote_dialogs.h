// Homebase's dialogs and boxes as a person in another process meets them:
// found by the window that owns them, read, and pressed through the
// operator of another process's windows.
#pragma once

#include <string>

#include "platform/dialog/scripted_input.h"
#include "platform/user/modal_loop.h"
#include "platform/windows.h"

namespace homebase::test {

// A visible dialog owned by `owner`, other than `not_this`, waited for at
// most `wait_ms`; null when none came.
inline HWND WaitDialogOwnedBy(HWND owner, HWND not_this = nullptr, int wait_ms = 60000) {
  HWND found = nullptr;
  lumaro::user::PumpMessagesUntil(
      [&] {
        for (HWND w = FindWindowEx(nullptr, nullptr, "#32770", nullptr); w;
             w = FindWindowEx(nullptr, w, "#32770", nullptr))
          if (w != not_this && GetParent(w) == owner && IsWindowVisible(w)) return (found = w) != nullptr;
        return false;
      },
      wait_ms);
  return found;
}

// The texts of the dialog's visible children, one a line: its headline,
// message and buttons as a person reads them.
inline std::string DialogTexts(HWND dialog) {
  std::string all;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char text[1024] = "";
    GetWindowText(c, text, sizeof text);
    if (IsWindowVisible(c) && text[0]) all += std::string(text) + "\n";
  }
  return all;
}

// The dialog's visible button that reads `label` (its "&" left out), or null.
inline HWND ButtonLabelled(HWND dialog, const std::string& label) {
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char text[64] = "";
    GetWindowText(c, text, sizeof text);
    std::string plain;
    for (const char* t = text; *t; ++t)
      if (*t != '&') plain += *t;
    if (IsWindowVisible(c) && plain == label) return c;
  }
  return nullptr;
}

// Clicks the dialog's visible button that reads `label`; false when there is
// none or the click could not be made.
inline bool PressButton(HWND dialog, const std::string& label) {
  HWND button = ButtonLabelled(dialog, label);
  return button && lumaro::dialog::RemoteClick(button, POINT{4, 4});
}

}  // namespace homebase::test
