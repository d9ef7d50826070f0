// Which process owns a record: its ID plus its start time from /proc, so that
// an ended process is never mistaken for a later one with the same ID.
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/user/window_table.h"

namespace lumaro::user {

std::uint64_t ProcessStartTime(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
  FILE* f = std::fopen(path, "re");
  if (!f) return 0;
  char buf[1024];
  std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  buf[n] = '\0';
  // The command name may hold spaces and parentheses: fields count from the last ')'.
  const char* p = std::strrchr(buf, ')');
  if (!p) return 0;
  p += 2;
  char state = *p;
  if (state == 'Z' || state == 'X' || state == 'x') return 0;
  // After ") " come state (field 3) ... starttime (field 22).
  int field = 3;
  while (*p && field < 22) {
    if (*p == ' ') ++field;
    ++p;
  }
  if (field != 22) return 0;
  std::uint64_t start = std::strtoull(p, nullptr, 10);
  return start == 0 ? 1 : start;
}

namespace {

// The process's ID and start time, asked of the kernel once: every lookup in
// the window table compares owners with them. A forked child forgets them
// and asks again, since it is another process.
std::atomic<pid_t> cached_pid{0};
std::atomic<std::uint64_t> cached_start{0};

void ForgetIdentity() {
  cached_pid.store(0);
  cached_start.store(0);
}

}  // namespace

pid_t CurrentProcessId() {
  static const int registered = pthread_atfork(nullptr, nullptr, ForgetIdentity);
  (void)registered;
  pid_t pid = cached_pid.load(std::memory_order_relaxed);
  if (pid == 0) {
    pid = getpid();
    cached_pid.store(pid, std::memory_order_relaxed);
  }
  return pid;
}

std::uint64_t CurrentProcessStartTime() {
  std::uint64_t start = cached_start.load(std::memory_order_relaxed);
  if (start == 0) {
    start = ProcessStartTime(CurrentProcessId());
    cached_start.store(start, std::memory_order_relaxed);
  }
  return start;
}

}  // namespace lumaro::user
