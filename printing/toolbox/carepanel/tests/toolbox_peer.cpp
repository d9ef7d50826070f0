// Another process of the toolbox's root, for the tests that cross processes:
//   set-event NAME    wait (at most 60 s) until a process made the event NAME, set it
#include <chrono>
#include <string>
#include <thread>

#include "platform/windows.h"

namespace {

int SetEventWhenMade(const char* name) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < until) {
    HANDLE event = OpenEvent(EVENT_MODIFY_STATE, FALSE, name);
    if (event) {
      bool set = SetEvent(event) != 0;
      CloseHandle(event);
      return set ? 0 : 3;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 64;
  const std::string command = argv[1];
  if (command == "set-event" && argc == 3) return SetEventWhenMade(argv[2]);
  return 64;
}
