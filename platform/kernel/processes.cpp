#include "platform/kernel/processes.h"

#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/base/system_root.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/error.h"
#include "platform/kernel/kernel_object.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/process_records.h"
#include "platform/kernel/process_start.h"
#include "platform/kernel/shell_associations.h"

extern char** environ;

namespace lumaro {
namespace {

constexpr const char* kCommandLineVariable = "LUMARO_COMMAND_LINE";

class ProcessObject : public KernelObject {
 public:
  explicit ProcessObject(pid_t pid) : KernelObject(KernelObjectKind::kProcess), pid_(pid) {
    pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  }
  ~ProcessObject() override {
    if (pidfd_ >= 0) close(pidfd_);
    std::lock_guard<std::mutex> guard(lock_);
    if (!ended_) {
      // Nobody waits for it any more: reap it when it ends, in the background.
      pid_t pid = pid_;
      std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    }
  }

  DWORD Wait(DWORD timeout_ms) override {
    auto deadline = RealDeadlineAfter(timeout_ms == INFINITE ? 0 : timeout_ms);
    for (;;) {
      if (Reap(false)) return WAIT_OBJECT_0;
      int wait_ms = -1;
      if (timeout_ms != INFINITE) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return WAIT_TIMEOUT;
        wait_ms = static_cast<int>(std::min<long long>(left.count(), 50));
      } else {
        wait_ms = 50;
      }
      if (pidfd_ >= 0) {
        pollfd p{pidfd_, POLLIN, 0};
        poll(&p, 1, wait_ms);
      } else {
        usleep(static_cast<useconds_t>(std::min(wait_ms, 5)) * 1000);
      }
    }
  }

  DWORD ProcessId() const override { return static_cast<DWORD>(pid_); }

  bool ExitCode(DWORD& code) {
    Reap(false);
    std::lock_guard<std::mutex> guard(lock_);
    code = ended_ ? exit_code_ : STILL_ACTIVE_CODE;
    return true;
  }

 private:
  static constexpr DWORD STILL_ACTIVE_CODE = 259;

  bool Reap(bool block) {
    std::lock_guard<std::mutex> guard(lock_);
    if (ended_) return true;
    int status = 0;
    pid_t r = waitpid(pid_, &status, block ? 0 : WNOHANG);
    if (r != pid_) return false;
    ended_ = true;
    exit_code_ = WIFEXITED(status) ? static_cast<DWORD>(WEXITSTATUS(status)) : 128u + WTERMSIG(status);
    return true;
  }

  pid_t pid_;
  int pidfd_ = -1;
  std::mutex lock_;
  bool ended_ = false;
  DWORD exit_code_ = 0;
};

}  // namespace

std::string FindProgram(const std::string& name, DWORD& error) {
  std::string file = name;
  std::size_t last = file.find_last_of("\\/");
  std::string base = last == std::string::npos ? file : file.substr(last + 1);
  if (base.find('.') == std::string::npos) file += ".exe";
  std::vector<std::string> candidates;
  if (last != std::string::npos || file.find(':') != std::string::npos) {
    candidates.push_back(file);
  } else {
    char cwd[MAX_PATH];
    GetCurrentDirectory(sizeof cwd, cwd);
    for (std::string dir : {std::string(kProgramDirectory), std::string(cwd), std::string(kSystemDirectory),
                            std::string(kWindowsDirectory)})
      candidates.push_back(dir + "\\" + file);
  }
  error = ERROR_FILE_NOT_FOUND;
  for (const auto& c : candidates) {
    std::string host = HostPathOf(c);
    struct stat st;
    if (host.empty() || stat(host.c_str(), &st) != 0) continue;
    if (!S_ISREG(st.st_mode) || access(host.c_str(), X_OK) != 0) {
      error = ERROR_BAD_FORMAT;
      continue;
    }
    return host;
  }
  if (last != std::string::npos) {
    std::string dir = HostPathOf(file.substr(0, last));
    struct stat st;
    if (dir.empty() || stat(dir.c_str(), &st) != 0) error = ERROR_PATH_NOT_FOUND;
  }
  return {};
}

namespace {

// Starts a program; answers the pid, or -1 with `error` set.
pid_t Spawn(const std::string& host, const std::vector<std::string>& args, const std::string& command_line,
            LPCSTR directory, DWORD& error) {
  std::vector<std::string> env_text;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, kCommandLineVariable, std::strlen(kCommandLineVariable)) != 0 ||
        (*e)[std::strlen(kCommandLineVariable)] != '=')
      env_text.emplace_back(*e);
  env_text.push_back(std::string(kCommandLineVariable) + "=" + command_line);
  std::vector<char*> envp, argv;
  for (auto& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> arg_copy = args;
  for (auto& a : arg_copy) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  char cwd[MAX_PATH];
  std::string dir_host = HostPathOf(directory ? directory : (GetCurrentDirectory(sizeof cwd, cwd), cwd));
  struct stat st;
  if (!dir_host.empty() && stat(dir_host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    posix_spawn_file_actions_addchdir_np(&actions, dir_host.c_str());
  } else if (directory) {
    posix_spawn_file_actions_destroy(&actions);
    error = ERROR_PATH_NOT_FOUND;
    return -1;
  }
  pid_t pid = -1;
  int rc = posix_spawn(&pid, host.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    error = rc == ENOMEM ? ERROR_NOT_ENOUGH_MEMORY : rc == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_BAD_FORMAT;
    return -1;
  }
  return pid;
}

}  // namespace

bool StartProgram(const std::string& command_line, LPCSTR application, LPCSTR directory, StartedProgram& out) {
  out.arguments = SplitCommandLine(command_line);
  std::string program = application ? std::string(application) : (out.arguments.empty() ? std::string() : out.arguments[0]);
  out.program = program;
  char cwd[MAX_PATH] = "";
  out.directory = directory ? FullWindowsPath(directory) : (GetCurrentDirectory(sizeof cwd, cwd), std::string(cwd));
  if (program.empty()) {
    out.error = ERROR_FILE_NOT_FOUND;
    return false;
  }
  if (out.arguments.empty()) out.arguments.push_back(program);
  std::string host = FindProgram(program, out.error);
  // An unquoted program path with blanks: as Windows does, each longer run of
  // the line's blank-separated words is tried in turn ("C:\Program Files\x.exe -a").
  if (host.empty() && !application && !command_line.empty() && command_line[0] != '"') {
    for (std::size_t end = command_line.find(' ', program.size() + 1); host.empty() && program.size() < command_line.size();
         end = command_line.find(' ', end + 1)) {
      std::string candidate = command_line.substr(0, end);
      DWORD ignored = 0;
      host = FindProgram(candidate, ignored);
      if (!host.empty()) out.program = candidate;
      if (end == std::string::npos) break;
    }
  }
  if (host.empty()) return false;
  std::string windows = WindowsPathOf(host);
  if (!windows.empty()) out.program = windows;
  out.pid = Spawn(host, out.arguments, command_line, directory, out.error);
  if (out.pid > 0) RecordStartedProcess(out.pid, host);
  return out.pid > 0;
}

LaunchRecord RecordOfStart(const char* call, long result, const std::string& command_line,
                           const StartedProgram& started) {
  LaunchRecord r;
  r.call = call;
  r.result = result;
  r.program = started.program;
  r.arguments = started.arguments;
  r.directory = started.directory;
  r.command_line = command_line;
  return r;
}

}  // namespace lumaro

BOOL CreateProcess(LPCSTR application, LPSTR command_line, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL,
                   DWORD, LPVOID, LPCSTR current_directory, LPSTARTUPINFO startup, LPPROCESS_INFORMATION info) {
  std::string line = command_line ? command_line : (application ? application : "");
  lumaro::StartedProgram started;
  bool ok = lumaro::StartProgram(line, application, current_directory, started);
  lumaro::LaunchRecord record = lumaro::RecordOfStart("CreateProcess", ok ? TRUE : FALSE, line, started);
  if (startup && (startup->dwFlags & STARTF_USESHOWWINDOW))
    record.context = {{"show", std::to_string(startup->wShowWindow)}};  // asked for, not done
  lumaro::AppendLaunchRecord(record);
  if (!ok) {
    SetLastError(started.error);
    return FALSE;
  }
  HANDLE h = lumaro::InsertKernelObject(std::make_shared<lumaro::ProcessObject>(started.pid));
  if (info) {
    info->hProcess = h;
    info->hThread = nullptr;
    info->dwProcessId = static_cast<DWORD>(started.pid);
    info->dwThreadId = static_cast<DWORD>(started.pid);
  } else {
    CloseHandle(h);
  }
  return TRUE;
}

void lumaro::ReapWhenEnded(pid_t pid) {
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

UINT WinExec(LPCSTR command_line, UINT show) {
  std::string line = command_line ? command_line : "";
  lumaro::StartedProgram started;
  UINT result = 33;
  if (!command_line) {
    result = ERROR_FILE_NOT_FOUND;
  } else if (!lumaro::StartProgram(line, nullptr, nullptr, started)) {
    result = started.error == ERROR_NOT_ENOUGH_MEMORY ? 0 : started.error;
  }
  lumaro::LaunchRecord record = lumaro::RecordOfStart("WinExec", result, line, started);
  record.context = {{"show", std::to_string(show)}};  // how it was asked to show, which it does not
  lumaro::AppendLaunchRecord(record);
  if (result > 31) lumaro::ReapWhenEnded(started.pid);
  return result;
}

HINSTANCE ShellExecute(HWND, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT) {
  std::string verb = operation && *operation ? operation : "open";
  std::string name = file ? file : "";
  std::string line;
  UINT result = 42;
  if (name.empty()) {
    result = ERROR_FILE_NOT_FOUND;
  } else if (lumaro::IsProgramTarget(name)) {
    line = "\"" + name + "\"";
    if (parameters && *parameters) line += std::string(" ") + parameters;
  } else {
    // A document or an address: the command its type or scheme names for the verb.
    std::string command = lumaro::AssociatedCommand(name, verb);
    if (command.empty()) {
      result = SE_ERR_NOASSOC;
    } else {
      line = lumaro::CommandForTarget(command, name);
    }
  }
  lumaro::StartedProgram started;
  if (result > 32 && !lumaro::StartProgram(line, nullptr, directory, started)) result = started.error;
  lumaro::LaunchRecord record = lumaro::RecordOfStart("ShellExecute", result, line, started);
  record.context = {{"verb", verb}, {"file", name}, {"parameters", parameters ? parameters : ""}};
  lumaro::AppendLaunchRecord(record);
  if (result > 32) lumaro::ReapWhenEnded(started.pid);
  return HINSTANCE::FromValue(result);
}

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exit_code) {
  auto p = lumaro::LookupKernelObject<lumaro::ProcessObject>(process, lumaro::KernelObjectKind::kProcess);
  if (!p || !exit_code) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return p->ExitCode(*exit_code) ? TRUE : FALSE;
}

LPSTR GetCommandLine() {
  static std::string* line = [] {
    if (const char* given = std::getenv("LUMARO_COMMAND_LINE")) return new std::string(given);
    // Started from outside the layer: rebuild it from the arguments.
    auto* built = new std::string;
    FILE* f = std::fopen("/proc/self/cmdline", "rb");
    if (f) {
      std::string arg;
      for (int c; (c = std::fgetc(f)) != EOF;) {
        if (c) {
          arg += static_cast<char>(c);
          continue;
        }
        if (!built->empty()) *built += ' ';
        *built += arg.find_first_of(" \t") == std::string::npos ? arg : "\"" + arg + "\"";
        arg.clear();
      }
      std::fclose(f);
    }
    return built;
  }();
  return line->data();
}
