// The main program's hidden window stood in for, for tests of what the
// device interface library asks of it: a program ("start_window_standin")
// that makes the window of class "QXLStartClass05", title "QXLStartWindow",
// writes every message of WM_USER and up that it gets into a log below the
// root, and answers the requests 3024, 3026, 3028, 3030 and 3036 as the main
// program does: their reply message (lParam) posted to the requesting window
// (wParam) with wParam 1, or 0 when started with "refuse". 3037 has it post
// 3039 to itself.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/system_root.h"

namespace devgate::test {

inline constexpr char kStartWindowClass[] = "QXLStartClass05";
inline constexpr char kStartWindowTitle[] = "QXLStartWindow";

struct StartWindowMessage {
  unsigned msg;
  unsigned long long wparam;
  long long lparam;
};

inline std::string StartWindowLogPath() { return lumaro::SystemRootDirectory() + "/start-window-log"; }

// What the stand-in has received so far, oldest first.
inline std::vector<StartWindowMessage> StartWindowMessages() {
  std::vector<StartWindowMessage> out;
  std::ifstream in(StartWindowLogPath());
  StartWindowMessage m{};
  while (in >> m.msg >> m.wparam >> m.lparam) out.push_back(m);
  return out;
}

}  // namespace devgate::test
