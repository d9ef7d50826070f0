#include "platform/testing/test_root.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/system_root.h"

namespace lumaro::test {
namespace fs = std::filesystem;

std::string ProgramManifestPath() { return LUMARO_PROGRAM_MANIFEST; }

namespace {

void StageProgramDirectory(const std::string& program_dir) {
  std::ifstream manifest(ProgramManifestPath());
  std::string line;
  while (std::getline(manifest, line)) {
    auto bar = line.find('|');
    if (bar == std::string::npos) continue;
    fs::path target = line.substr(bar + 1);
    fs::path link = fs::path(program_dir) / line.substr(0, bar);
    std::error_code ec;
    fs::create_symlink(target, link, ec);
  }
}

// A file of /proc read whole with plain reads: a stream would throw when the
// process goes away in the middle of the read (ESRCH). Empty when unreadable.
std::string ReadProcFile(const std::string& path) {
  std::string text;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char buf[4096];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  close(fd);
  return text;
}

// The pids whose environment holds exactly "LUMARO_ROOT=<root>".
std::vector<pid_t> ProcessesUnder(const std::string& root) {
  std::vector<pid_t> pids;
  const std::string wanted = std::string(kRootVariable) + "=" + root;
  DIR* proc = opendir("/proc");
  if (!proc) return pids;
  while (dirent* e = readdir(proc)) {
    char* end = nullptr;
    long pid = std::strtol(e->d_name, &end, 10);
    if (*end != '\0' || pid <= 0 || pid == getpid()) continue;
    std::istringstream env(ReadProcFile("/proc/" + std::string(e->d_name) + "/environ"));
    std::string entry;
    while (std::getline(env, entry, '\0')) {
      if (entry == wanted) {
        pids.push_back(static_cast<pid_t>(pid));
        break;
      }
    }
  }
  closedir(proc);
  return pids;
}

// Whether a process has ended: gone, or a zombie waiting to be reaped.
bool Ended(pid_t pid) {
  std::string text = ReadProcFile("/proc/" + std::to_string(pid) + "/stat");
  std::size_t close = text.rfind(')');
  if (close == std::string::npos || close + 2 >= text.size()) return true;
  char state = text[close + 2];
  return state == 'Z' || state == 'X' || state == 'x';
}

}  // namespace

TestRoot::TestRoot() {
  const char* tmp = std::getenv("TMPDIR");
  std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/lumaro-root-XXXXXX";
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) throw std::runtime_error("cannot create a test root");
  path_ = buf.data();
  if (const char* prev = std::getenv(kRootVariable)) {
    had_previous_root_ = true;
    previous_root_ = prev;
  }
  setenv(kRootVariable, path_.c_str(), 1);
  if (!PrepareSystemRoot(path_)) throw std::runtime_error("cannot lay out the test root");
  StageProgramDirectory(ProgramDirectory());
}

TestRoot::~TestRoot() {
  KillProcesses();
  std::error_code ec;
  fs::remove_all(path_, ec);
  if (had_previous_root_) {
    setenv(kRootVariable, previous_root_.c_str(), 1);
  } else {
    unsetenv(kRootVariable);
  }
}

std::string TestRoot::HostPath(const std::string& windows_path) const {
  return RootHostPath(path_, windows_path);
}

std::string TestRoot::ProgramDirectory() const { return HostPath(kProgramDirectory); }

void TestRoot::KillProcesses() const {
  // Processes may be starting others while we look: repeat until none is left.
  std::vector<pid_t> killed;
  for (int round = 0; round < 50; ++round) {
    auto pids = ProcessesUnder(path_);
    if (pids.empty()) break;
    for (pid_t pid : pids) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, WNOHANG);
      killed.push_back(pid);
    }
    usleep(10000);
    for (pid_t pid : pids) waitpid(pid, nullptr, WNOHANG);
  }
  // A killed process leaves /proc's environment lists before it has ended:
  // until it is a zombie its windows, hooks and records still count as a
  // live process's, so the next step of a test would still meet them.
  for (int wait = 0; wait < 500; ++wait) {
    bool all_ended = true;
    for (pid_t pid : killed) {
      waitpid(pid, nullptr, WNOHANG);
      all_ended = all_ended && Ended(pid);
    }
    if (all_ended) return;
    usleep(10000);
  }
}

}  // namespace lumaro::test
