// A small program for multi-process tests of the harness itself:
//   append FILE TAG N   append N lines "TAG i" to FILE, each under an exclusive lock
//   sleep MS            sleep, then exit 0
//   exit N              exit with code N
//   root                print the system root it sees
//   global-atom TEXT    add a global atom of the root, print it, exit
//   read-oob            read one byte past a heap block (the sanitizers must stop it)
//   record ARG...       append a record of how it was started to the recorder log
// Started under any other name than its own (a Windows name it is staged
// under, "lumrec.exe"), it records, whatever its arguments.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/base/system_root.h"
#include "platform/testing/recorder.h"
#include "platform/windows.h"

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

// The program's own name, without its folder and extension, lower case.
std::string BaseName(const char* path) {
  std::string name = path ? path : "";
  std::size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name = name.substr(0, dot);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

int Record(int argc, char** argv) {
  lumaro::LaunchRecord record;
  record.call = "Recorded";
  record.program = argv[0];
  record.arguments.assign(argv, argv + argc);
  char cwd[MAX_PATH] = "";
  GetCurrentDirectory(sizeof cwd, cwd);
  record.directory = cwd;
  record.command_line = GetCommandLine();
  return lumaro::AppendLaunchRecordTo(lumaro::test::RecorderLogPath(), record) ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 1 && BaseName(argv[0]) != "lumaro_test_helper") return Record(argc, argv);
  if (argc < 2) return 64;
  std::string cmd = argv[1];
  if (cmd == "record") return Record(argc, argv);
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
  if (cmd == "global-atom" && argc == 3) {
    std::printf("%u\n", static_cast<unsigned>(GlobalAddAtom(argv[2])));
    return 0;
  }
  return 64;
}
