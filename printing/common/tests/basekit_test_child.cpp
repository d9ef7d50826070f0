// Child process of the basekit tests.
//   mutex <name> <marker file> <hold ms>: acquires twice, writes "held", holds,
//   releases (expecting 2823, then 0) and writes "released".
//   store <name> <word>: stores the machine-wide word.
//   exit: ends at once. sleep: waits 30 s. window: shows a top-level window
//   after 100 ms, then waits 30 s.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/windows.h"
#include "printing/common/cs_mutex.h"
#include "printing/common/per_cis.h"

namespace {

void Mark(const char* path, const char* text) {
  FILE* f = std::fopen(path, "a");
  if (f == nullptr) std::exit(3);
  std::fprintf(f, "%s\n", text);
  std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "mutex") == 0) {
    CSMutex mutex(argv[2]);
    if (mutex.Aquire() != 0 || mutex.Aquire() != 0) return 4;
    Mark(argv[3], "held");
    struct timespec pause = {0, std::atol(argv[4]) * 1000000L};
    nanosleep(&pause, nullptr);
    Mark(argv[3], "releasing");
    if (mutex.Release() != 2823) return 5;
    if (mutex.Release() != 0) return 6;
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "store") == 0) {
    std::int32_t error = 1;
    PerMachine machine(&error);
    std::u16string name(argv[2], argv[2] + std::strlen(argv[2]));
    return error == 0 && machine.StoreWord(name.c_str(), static_cast<std::uint16_t>(std::atoi(argv[3]))) == 0 ? 0 : 7;
  }
  if (argc == 2 && std::strcmp(argv[1], "exit") == 0) return 0;
  if (argc == 2 && (std::strcmp(argv[1], "sleep") == 0 || std::strcmp(argv[1], "window") == 0)) {
    if (std::strcmp(argv[1], "window") == 0) {
      struct timespec pause = {0, 100 * 1000000L};
      nanosleep(&pause, nullptr);
      WNDCLASS wc{};
      wc.lpfnWndProc = DefWindowProc;
      wc.lpszClassName = "ChildWindow";
      RegisterClass(&wc);
      if (CreateWindowEx(0, "ChildWindow", "child", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr) == nullptr)
        return 8;
    }
    struct timespec pause = {30, 0};
    nanosleep(&pause, nullptr);
    return 0;
  }
  return 2;
}
