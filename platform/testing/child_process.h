// Starts a real child process for tests that need two or more processes, and
// waits for it with a bounded wait. Output goes to files read after the end.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace lumaro::test {

struct ChildResult {
  bool exited = false;   // ended through exit(); else killed by a signal
  int exit_code = -1;    // when exited
  int signal = 0;        // when killed
  std::string out;       // what it wrote to stdout
  std::string err;       // what it wrote to stderr
};

class ChildProcess {
 public:
  // Starts `program` with `args` (argv[1...]); the child inherits the caller's
  // environment, and so its system root.
  ChildProcess(const std::string& program, const std::vector<std::string>& args);
  ~ChildProcess();  // kills the child if it is still running
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // Waits at most timeout_ms; nothing when the child is still running then.
  std::optional<ChildResult> Wait(int timeout_ms);
  void Kill();

 private:
  std::string ReadFile(const std::string& path) const;

  pid_t pid_ = -1;
  std::string out_path_;
  std::string err_path_;
  std::optional<ChildResult> result_;
};

// The general-purpose helper program built with the harness (see helper_main.cpp).
std::string HelperProgram();

// Runs the helper with `args` and waits for it (at most timeout_ms).
ChildResult RunHelper(const std::vector<std::string>& args, int timeout_ms = 30000);

}  // namespace lumaro::test
