/*
 * Reads the recorder log back as launch records, polling it when programs run unawaited, and
 * places further links to the helper program in a test root.
 */
#include "platform/testing/recorder.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"

namespace lumaro::test {

std::vector<LaunchRecord> RecordedRuns() { return ReadLaunchRecords(RecorderLogPath()); }

std::vector<LaunchRecord> WaitForRecordedRuns(std::size_t count, int timeout_ms) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    auto runs = RecordedRuns();
    // The log is read before the clock is checked, so even a zero timeout gets one reading.
    if (runs.size() >= count || std::chrono::steady_clock::now() >= deadline) return runs;
    usleep(2000);
  }
}

bool StageRecorder(const TestRoot& root, const std::string& windows_path) {
  std::filesystem::path host = root.HostPath(windows_path);
  std::error_code ec;
  std::filesystem::create_directories(host.parent_path(), ec);
  std::filesystem::remove(host, ec);
  std::filesystem::create_symlink(HelperProgram(), host, ec);
  // Each filesystem call resets ec, so this reports the symlink step alone.
  return !ec;
}

}  // namespace lumaro::test
