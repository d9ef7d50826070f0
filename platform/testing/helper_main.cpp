// A small program for multi-process tests of the harness itself:
//   append FILE TAG N   append N lines "TAG i" to FILE, each under an exclusive lock
//   sleep MS            sleep, then exit 0
//   exit N              exit with code N
//   root                print the system root it sees
//   read-oob            read one byte past a heap block (the sanitizers must stop it)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/base/system_root.h"

namespace {

int Append(const char* file, const char* tag, int n) {
  for (int i = 0; i < n; ++i) {
    int fd = open(file, O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0) return 2;
    flock(fd, LOCK_EX);
    std::string line = std::string(tag) + " " + std::to_string(i) + "\n";
    if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 3;
    flock(fd, LOCK_UN);
    close(fd);
  }
  return 0;
}

int ReadOutOfBounds() {
  volatile int n = 8;
  char* block = static_cast<char*>(std::malloc(n));
  std::memset(block, 1, n);
  volatile char past = block[n];  // one byte past the block
  std::free(block);
  return past == 1 ? 0 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 64;
  std::string cmd = argv[1];
  if (cmd == "append" && argc == 5) return Append(argv[2], argv[3], std::atoi(argv[4]));
  if (cmd == "sleep" && argc == 3) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2])));
    return 0;
  }
  if (cmd == "exit" && argc == 3) return std::atoi(argv[2]);
  if (cmd == "root") {
    std::printf("%s\n", lumaro::SystemRootDirectory().c_str());
    return 0;
  }
  if (cmd == "read-oob") return ReadOutOfBounds();
  return 64;
}
