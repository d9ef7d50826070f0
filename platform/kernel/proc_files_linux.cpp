#include "platform/kernel/proc_files_linux.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace lumaro {
namespace {

std::string ProcPath(pid_t pid, const char* name) { return "/proc/" + std::to_string(pid) + "/" + name; }

std::vector<pid_t> NumericEntries(const std::string& directory) {
  std::vector<pid_t> out;
  DIR* d = opendir(directory.c_str());
  if (!d) return out;
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] < '1' || e->d_name[0] > '9') continue;
    char* end = nullptr;
    const long id = std::strtol(e->d_name, &end, 10);
    if (*end == '\0' && id > 0 && id <= INT_MAX) out.push_back(static_cast<pid_t>(id));
  }
  closedir(d);
  return out;
}

}  // namespace

std::string ReadProcFile(pid_t pid, const char* name) {
  std::string out;
  const int fd = open(ProcPath(pid, name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return out;
  char buf[4096];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
  close(fd);
  return out;
}

std::vector<pid_t> ProcProcessIds() { return NumericEntries("/proc"); }

std::string ProcExecutable(pid_t pid) {
  char buf[PATH_MAX];
  const ssize_t n = readlink(ProcPath(pid, "exe").c_str(), buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::string(buf, static_cast<std::size_t>(n));
}

std::vector<pid_t> ProcThreadIds(pid_t pid) {
  std::vector<pid_t> out = NumericEntries(ProcPath(pid, "task"));
  std::sort(out.begin(), out.end(), [pid](pid_t a, pid_t b) { return a == pid ? b != pid : b != pid && a < b; });
  return out;
}

std::vector<std::string> ProcMappedFiles(pid_t pid) {
  // Each line: range, rights, offset, device, inode, then the path (absolute
  // for a file; "[heap]" and the like for other memory).
  std::vector<std::string> out;
  std::istringstream maps(ReadProcFile(pid, "maps"));
  for (std::string line; std::getline(maps, line);) {
    const std::size_t slash = line.find('/');
    if (slash == std::string::npos) continue;
    std::string file = line.substr(slash);
    if (std::find(out.begin(), out.end(), file) == out.end()) out.push_back(std::move(file));
  }
  return out;
}

}  // namespace lumaro
