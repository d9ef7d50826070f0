// Shared by the kernel layer's multi-process tests.
#pragma once

#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace lumaro::test {

inline std::string KernelChild() { return KERNEL_TEST_CHILD; }

// Waits until `path` exists (a child's sign that it reached a point).
inline bool WaitForMarker(const std::string& path, int timeout_ms = 20000) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (std::chrono::steady_clock::now() < until) {
    if (access(path.c_str(), F_OK) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

}  // namespace lumaro::test
