// A system root of a test's own: a fresh temporary directory with the drive
// folders and the program directory (the built programs and modules linked in
// under their Windows file names), named in LUMARO_ROOT for the test and every
// process it starts. Destroying it stops every process still running under it
// and removes the directory, so tests run in parallel without meeting.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace lumaro::test {

class TestRoot {
 public:
  TestRoot();
  ~TestRoot();
  TestRoot(const TestRoot&) = delete;
  TestRoot& operator=(const TestRoot&) = delete;

  const std::string& path() const { return path_; }
  // Host path of a Windows path below this root ("C:\\WINDOWS\\win.ini").
  std::string HostPath(const std::string& windows_path) const;
  std::string ProgramDirectory() const;

  // Sends SIGKILL to every process whose environment names this root (other than
  // the calling process) and reaps those that are its children.
  void KillProcesses() const;

 private:
  std::string path_;
  std::string previous_root_;
  bool had_previous_root_ = false;
};

// Base fixture: every test of a derived fixture gets its own root.
class RootedTest : public ::testing::Test {
 protected:
  TestRoot root_;
};

// Absolute path of the build's program manifest ("WindowsName|built file" lines).
std::string ProgramManifestPath();

}  // namespace lumaro::test
