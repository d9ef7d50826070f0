// A child process whose standard output is read while it runs, a line at a
// time: for tests that talk to a long-running program or server (a display
// server that writes its number, a program that reports what a person did).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace lumaro::test {

class PipedChild {
 public:
  PipedChild() = default;
  ~PipedChild() { Stop(); }
  PipedChild(const PipedChild&) = delete;
  PipedChild& operator=(const PipedChild&) = delete;

  // Starts argv[0] (looked up on PATH) with the caller's environment, where
  // each "NAME=value" of `env` replaces the setting of that name. The child's
  // descriptor `out_fd` (standard output unless said) goes to the pipe.
  bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}, int out_fd = 1);
  // The next line the child wrote, without its newline; "" when none came
  // within `seconds` or the child closed its end.
  std::string Line(int seconds = 60);
  // Whether the child has not ended yet.
  bool Running() const;
  // Ends the child (SIGTERM) and waits for it.
  void Stop();

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_;
};

}  // namespace lumaro::test
