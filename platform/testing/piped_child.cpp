/*
 * Spawns a program with one of its descriptors tied to a pipe and hands the piped text out by
 * lines. Start first stops an earlier child, then sets the pid and the pipe's read end that the
 * other methods use. Line collects raw chunks in a buffer that outlives the call, and Stop resets
 * all three.
 */
#include "platform/testing/piped_child.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace lumaro::test {

namespace {
// Keeps the "=": "PATH=/bin" gives "PATH=".
std::string NameOf(const std::string& setting) { return setting.substr(0, setting.find('=') + 1); }
}  // namespace

bool PipedChild::Start(const std::vector<std::string>& argv, const std::vector<std::string>& env, int out_fd) {
  Stop();
  int fds[2];
  if (pipe(fds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], out_fd);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<std::string> settings;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    bool replaced = false;
    for (const auto& x : env) replaced = replaced || NameOf(entry) == NameOf(x);
    if (!replaced) settings.push_back(entry);
  }
  for (const auto& e : env) settings.push_back(e);
  std::vector<char*> envp, args;
  for (auto& e : settings) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> copy = argv;
  for (auto& a : copy) args.push_back(a.data());
  args.push_back(nullptr);
  int rc = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end, or reading would never report the end of output after the
  // child exits.
  close(fds[1]);
  out_ = fds[0];
  if (rc != 0) {
    // No child exists here, so Stop must only close the pipe and signal nobody.
    pid_ = -1;
    Stop();
    return false;
  }
  return true;
}

std::string PipedChild::Line(int seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    // One read may bring several lines: from "a\nb\n" this call returns "a" and the next finds "b"
    // without polling.
    if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return line;
    }
    if (out_ < 0) return "";
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
    if (left <= 0) return "";
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) return "";
    char chunk[256];
    ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0) return "";
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

bool PipedChild::Running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

void PipedChild::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  if (out_ >= 0) close(out_);
  pid_ = -1;
  out_ = -1;
  buffer_.clear();
}

}  // namespace lumaro::test
