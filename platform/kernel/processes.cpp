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
#include "platform/kernel/codepage.h"
#include "platform/kernel/error.h"
#include "platform/kernel/kernel_object.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/registry.h"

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

// The host file of a program name: with a path through the adapter, else in
// the program, current, system and Windows directories; ".exe" added when
// the name has no extension.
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

bool Start(const std::string& command_line, LPCSTR application, LPCSTR directory, DWORD& error, pid_t& pid) {
  std::vector<std::string> args = SplitCommandLine(command_line);
  std::string program = application ? std::string(application) : (args.empty() ? std::string() : args[0]);
  if (program.empty()) {
    error = ERROR_FILE_NOT_FOUND;
    return false;
  }
  if (args.empty()) args.push_back(program);
  std::string host = FindProgram(program, error);
  if (host.empty()) return false;
  pid = Spawn(host, args, command_line, directory, error);
  return pid > 0;
}

}  // namespace

}  // namespace lumaro

BOOL CreateProcess(LPCSTR application, LPSTR command_line, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL,
                   DWORD, LPVOID, LPCSTR current_directory, LPSTARTUPINFO, LPPROCESS_INFORMATION info) {
  std::string line = command_line ? command_line : (application ? application : "");
  DWORD error = 0;
  pid_t pid = -1;
  if (!lumaro::Start(line, application, current_directory, error, pid)) {
    SetLastError(error);
    return FALSE;
  }
  HANDLE h = lumaro::InsertKernelObject(std::make_shared<lumaro::ProcessObject>(pid));
  if (info) {
    info->hProcess = h;
    info->hThread = nullptr;
    info->dwProcessId = static_cast<DWORD>(pid);
    info->dwThreadId = static_cast<DWORD>(pid);
  } else {
    CloseHandle(h);
  }
  return TRUE;
}

UINT WinExec(LPCSTR command_line, UINT) {
  if (!command_line) return ERROR_FILE_NOT_FOUND;
  DWORD error = 0;
  pid_t pid = -1;
  if (!lumaro::Start(command_line, nullptr, nullptr, error, pid))
    return error == ERROR_NOT_ENOUGH_MEMORY ? 0 : error;
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return 33;
}

HINSTANCE ShellExecute(HWND, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT) {
  using lumaro::HostPathOf;
  if (!file || !*file) return HINSTANCE::FromValue(ERROR_FILE_NOT_FOUND);
  std::string name = file;
  std::size_t dot = name.rfind('.');
  std::size_t slash = name.find_last_of("\\/");
  std::string extension = (dot == std::string::npos || (slash != std::string::npos && dot < slash))
                              ? std::string()
                              : name.substr(dot);
  std::string line;
  if (extension.empty() || lumaro::CompareNoCase(extension.c_str(), ".exe") == 0) {
    line = "\"" + name + "\"";
    if (parameters && *parameters) line += std::string(" ") + parameters;
  } else {
    // A document: the command of its type's verb, "%1" standing for the file.
    char type[128], command[512];
    DWORD n = sizeof type;
    HKEY key;
    bool found = RegOpenKeyEx(HKEY_CLASSES_ROOT, extension.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS;
    if (found) {
      found = RegQueryValueEx(key, nullptr, nullptr, nullptr, reinterpret_cast<LPBYTE>(type), &n) == ERROR_SUCCESS;
      RegCloseKey(key);
    }
    std::string verb = operation && *operation ? operation : "open";
    n = sizeof command;
    if (found) {
      found = RegOpenKeyEx(HKEY_CLASSES_ROOT, (std::string(type) + "\\shell\\" + verb + "\\command").c_str(), 0,
                           KEY_READ, &key) == ERROR_SUCCESS;
      if (found) {
        found = RegQueryValueEx(key, nullptr, nullptr, nullptr, reinterpret_cast<LPBYTE>(command), &n) ==
                ERROR_SUCCESS;
        RegCloseKey(key);
      }
    }
    if (!found) return HINSTANCE::FromValue(SE_ERR_NOASSOC);
    line = command;
    std::size_t at = line.find("%1");
    if (at != std::string::npos) {
      line.replace(at, 2, name);
    } else {
      line += " \"" + name + "\"";
    }
  }
  DWORD error = 0;
  pid_t pid = -1;
  if (!lumaro::Start(line, nullptr, directory, error, pid)) return HINSTANCE::FromValue(error);
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return HINSTANCE::FromValue(42);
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
