// The input-idle record of a process: an empty file "user/idle/<pid>-<start>"
// below the root, made the first time a thread that owns windows waits for a
// message with nothing queued. The start time keeps a later process with
// the same ID from passing for it.
#include "platform/user/input_idle.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "platform/base/system_root.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/error.h"
#include "platform/kernel/kernel_object.h"
#include "platform/kernel/process_open.h"
#include "platform/kernel/root_files.h"
#include "platform/user/window_table.h"

namespace {

std::string IdleRecord(const std::string& root, pid_t pid, std::uint64_t start) {
  return lumaro::RootFilePath(root, "user/idle/" + std::to_string(pid) + "-" + std::to_string(start));
}

bool ThreadOwnsWindows() {
  const pid_t self = lumaro::user::CurrentProcessId();
  const pid_t thread = gettid();
  for (const auto& rec : lumaro::user::WindowTable::List()) {
    if (rec.pid == self && rec.tid == thread) return true;
  }
  return false;
}

// Where this process has recorded itself idle: the root and the process
// (a forked child is another process).
std::mutex noted_lock;
std::string noted_root;
pid_t noted_pid = 0;

}  // namespace

namespace lumaro::user {

void NoteInputIdle() {
  const std::string root = lumaro::SystemRootDirectory();
  const pid_t pid = CurrentProcessId();
  std::lock_guard<std::mutex> guard(noted_lock);
  if (noted_pid == pid && noted_root == root) return;
  if (!ThreadOwnsWindows()) return;
  const int fd = open(IdleRecord(root, pid, CurrentProcessStartTime()).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return;
  close(fd);
  noted_root = root;
  noted_pid = pid;
}

}  // namespace lumaro::user

DWORD WaitForInputIdle(HANDLE process, DWORD milliseconds) {
  const DWORD id = GetProcessId(process);
  auto object = lumaro::LookupKernelObject(process);
  if (id == 0 || !object) return WAIT_FAILED;
  const auto pid = static_cast<pid_t>(id);
  const std::uint64_t start = lumaro::user::ProcessStartTime(pid);
  const std::string record = IdleRecord(lumaro::SystemRootDirectory(), pid, start);
  const std::uint64_t deadline = lumaro::RootClockMilliseconds() + milliseconds;
  for (;;) {
    if (start != 0 && access(record.c_str(), F_OK) == 0) return 0;
    if (start == 0 || object->Wait(0) == WAIT_OBJECT_0) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    if (milliseconds != INFINITE && lumaro::RootClockMilliseconds() >= deadline) return WAIT_TIMEOUT;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}
