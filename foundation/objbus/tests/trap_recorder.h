// A window of the test process that records the trap messages it receives.
#pragma once

#include <vector>

#include "platform/windows.h"

namespace objbus_test {

struct Trap {
  UINT msg;
  WPARAM wparam;
  LPARAM lparam;
};

inline std::vector<Trap>& Traps() {
  static std::vector<Trap> traps;
  return traps;
}

inline LRESULT CALLBACK RecorderProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg >= 2000 && msg < 0x8000) {
    Traps().push_back({msg, wparam, lparam});
    return 0;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

inline HWND MakeRecorder(const char* title) {
  WNDCLASS wc{};
  wc.lpfnWndProc = RecorderProc;
  wc.lpszClassName = "ObjbusRecorder";
  RegisterClass(&wc);
  return CreateWindow("ObjbusRecorder", title, 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace objbus_test
