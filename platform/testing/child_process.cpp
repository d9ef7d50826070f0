/*
 * Starts a program with its output sent to two temporary files, polls for its end within a time
 * limit, and then reads the files into a result. The result is kept, so later waits return it and
 * a kill after the end does nothing. The destructor kills a child that is still running before it
 * removes the files.
 */
#include "platform/testing/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace lumaro::test {

std::string HelperProgram() { return LUMARO_TEST_HELPER; }

namespace {
std::string OutputPath(const char* kind) {
  static std::atomic<int> counter{0};
  const char* tmp = std::getenv("TMPDIR");
  std::ostringstream s;
  // The process id separates test programs running at once, and the atomic counter separates the
  // files within one.
  s << (tmp && *tmp ? tmp : "/tmp") << "/lumaro-child-" << getpid() << "-" << counter++ << "." << kind;
  return s.str();
}
}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args)
    : out_path_(OutputPath("out")), err_path_(OutputPath("err")) {
  // The pointers borrow from program and args, which outlive the spawn call; the list must end
  // with a null.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + program);
}

ChildProcess::~ChildProcess() {
  Kill();
  unlink(out_path_.c_str());
  unlink(err_path_.c_str());
}

std::optional<ChildResult> ChildProcess::Wait(int timeout_ms) {
  // A child can be reaped only once, so its stored result answers later calls.
  if (result_) return result_;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  int status = 0;
  for (;;) {
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) break;
    if (r < 0 && errno != EINTR) {  // reaped elsewhere: report it as killed
      // As a raw wait status this value decodes as ended by signal SIGKILL.
      status = SIGKILL;
      break;
    }
    // Checked after waitpid, so even a timeout of 0 polls once.
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ChildResult res;
  res.exited = WIFEXITED(status);
  if (res.exited) res.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) res.signal = WTERMSIG(status);
  res.out = ReadFile(out_path_);
  res.err = ReadFile(err_path_);
  result_ = res;
  return result_;
}

void ChildProcess::Kill() {
  // After reaping, the id may belong to another process, and kill with -1 would signal every
  // process it may reach.
  if (result_ || pid_ <= 0) return;
  kill(pid_, SIGKILL);
  Wait(10000);
}

std::string ChildProcess::ReadFile(const std::string& path) const {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

ChildResult RunHelper(const std::vector<std::string>& args, int timeout_ms) {
  ChildProcess child(HelperProgram(), args);
  auto res = child.Wait(timeout_ms);
  if (!res) {
    child.Kill();
    // Keeps the defaults, exited false and exit code -1, so a timeout does not look like a normal
    // end.
    ChildResult timed_out;
    timed_out.err = "helper did not end in time";
    return timed_out;
  }
  return *res;
}

}  // namespace lumaro::test
