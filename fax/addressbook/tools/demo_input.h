// What the demonstration tools do as a person at the keyboard and mouse:
// the thread's messages and the scripted input worked off, a window's
// caption, a field typed over, a button clicked.
#pragma once

#include <string>

#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/windows.h"

namespace dialcard::demo {

inline void Pump() {
  MSG msg;
  while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  lumaro::dialog::PumpInput();
}

inline std::string Caption(HWND window) {
  char text[160] = "";
  GetWindowText(window, text, sizeof text);
  return text;
}

// Selects the field's whole text and types over it.
inline void TypeInto(HWND field, const std::string& text) {
  SetFocus(field);
  SendMessage(field, EM_SETSEL, 0, -1);
  lumaro::dialog::TypeText(text);
  Pump();
}

inline void Click(HWND dialog, int id) {
  lumaro::dialog::ClickDlgItem(dialog, id);
  Pump();
}

}  // namespace dialcard::demo
