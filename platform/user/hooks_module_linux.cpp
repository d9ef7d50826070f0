// The host's side of the hooks: module objects found through the dynamic
// linker's list, and ended processes through process descriptors.
#include "platform/user/hooks_module.h"

#include <limits.h>
#include <link.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "platform/kernel/modules.h"
#include "platform/user/window_table.h"

namespace lumaro::user {
namespace {

std::string RealPath(const char* path) {
  char buf[PATH_MAX];
  return realpath(path, buf) ? std::string(buf) : std::string(path);
}

struct ObjectSearch {
  std::string wanted;  // the module's real path
  std::uintptr_t base = 0;
  std::uintptr_t address = 0;  // with `holds`: does the object hold it?
  bool found = false;
  bool holds = false;
};

int FindObject(dl_phdr_info* info, std::size_t, void* data) {
  auto* search = static_cast<ObjectSearch*>(data);
  const char* name = info->dlpi_name && *info->dlpi_name ? info->dlpi_name : "/proc/self/exe";
  if (RealPath(name) != search->wanted) return 0;
  search->found = true;
  search->base = info->dlpi_addr;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const auto& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD) continue;
    std::uintptr_t start = info->dlpi_addr + ph.p_vaddr;
    if (search->address >= start && search->address < start + ph.p_memsz) search->holds = true;
  }
  return 1;
}

ObjectSearch Search(HMODULE module, const void* address) {
  ObjectSearch search;
  search.wanted = ModuleHostPath(module);
  search.address = reinterpret_cast<std::uintptr_t>(address);
  if (!search.wanted.empty()) dl_iterate_phdr(FindObject, &search);
  return search;
}

}  // namespace

std::uintptr_t ModuleBase(HMODULE module) {
  ObjectSearch search = Search(module, nullptr);
  return search.found ? search.base : 0;
}

bool ModuleHolds(HMODULE module, const void* address) { return Search(module, address).holds; }

ProcessWatch::ProcessWatch(pid_t pid, std::uint64_t start) : pid_(pid), start_(start) {
  int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (fd < 0) {
    gone_ = errno == ESRCH;
    return;
  }
  // Opened after the check of its start time could name a later process
  // with the same ID: checked again once the descriptor holds it.
  if (ProcessStartTime(pid) != start) {
    close(fd);
    gone_ = true;
    return;
  }
  fd_ = fd;
}

ProcessWatch::~ProcessWatch() {
  if (fd_ >= 0) close(fd_);
}

bool ProcessWatch::Ended() const {
  if (gone_) return true;
  if (fd_ < 0) return ProcessStartTime(pid_) != start_;
  pollfd fd{fd_, POLLIN, 0};
  return poll(&fd, 1, 0) > 0;
}

bool AnyEnded(const std::vector<std::unique_ptr<ProcessWatch>>& watches) {
  // Asked on every hooked send: a few descriptors at a time, on the stack.
  constexpr std::size_t kBatch = 16;
  pollfd fds[kBatch];
  std::size_t n = 0;
  bool ended = false;
  for (std::size_t i = 0; i < watches.size() && !ended; ++i) {
    const ProcessWatch& w = *watches[i];
    if (w.gone_ || w.fd_ < 0) {
      ended = w.Ended();
      continue;
    }
    fds[n++] = pollfd{w.fd_, POLLIN, 0};
    if (n == kBatch) {
      ended = poll(fds, n, 0) > 0;
      n = 0;
    }
  }
  return ended || (n > 0 && poll(fds, n, 0) > 0);
}

}  // namespace lumaro::user
