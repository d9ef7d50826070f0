// Hot-spot commands: the module loaded, the export called inside a guard
// (no exception of an entry point may cross into the window's procedure),
// or the program started.
#include "apps/homebase/autoprompt/command_runner.h"

#include <string>

#include "foundation/modelbase/modelbase.h"

namespace homebase::autoprompt {
namespace {

constexpr UINT kProgramStarted = 32;

void LogFailure(const SkinCommand& item, const char* what) {
  std::string line = "homebase: auto-prompt command of \"" + item.module_key + "\" " +
                     (item.entry.empty() ? std::string() : "\"" + item.entry + "\" ") + what + "\n";
  OutputDebugString(line.c_str());
}

std::string ModulePath(const SkinCommand& item) {
  char path[MAX_PATH] = "";
  if (!GetProdModuleFileName(HMODULE(), item.module_key.c_str(), path, sizeof path)) return {};
  return path;
}

BOOL CallEntry(FARPROC proc, const SkinCommand& item, HWND window) {
  const char* text = item.text.c_str();
  switch (item.flags) {
    case 0:
      return reinterpret_cast<BOOL(WINAPI*)()>(proc)();
    case SkinCommand::kPassWindow:
      return reinterpret_cast<BOOL(WINAPI*)(HWND, UINT)>(proc)(window, kCommandDoneMessage);
    case SkinCommand::kPassText:
      return reinterpret_cast<BOOL(WINAPI*)(LPCSTR)>(proc)(text);
    default:
      return reinterpret_cast<BOOL(WINAPI*)(HWND, UINT, LPCSTR)>(proc)(window, kCommandDoneMessage, text);
  }
}

}  // namespace

CommandRunner::~CommandRunner() { Finished(); }

void CommandRunner::Finished() {
  if (kept_) FreeLibrary(kept_);
  kept_ = nullptr;
}

CommandRunner::Outcome CommandRunner::Run(const SkinCommand& item, HWND window) {
  return item.kind == SkinCommand::Kind::kEntryPoint ? RunEntryPoint(item, window) : RunProgram(item, window);
}

CommandRunner::Outcome CommandRunner::RunEntryPoint(const SkinCommand& item, HWND window) {
  std::string path = ModulePath(item);
  if (path.empty()) return LogFailure(item, "has no file"), Outcome{};
  HMODULE module = LoadLibrary(path.c_str());
  if (!module) return LogFailure(item, "cannot be loaded"), Outcome{};
  FARPROC proc = GetProcAddress(module, item.entry.c_str());
  if (!proc) {
    FreeLibrary(module);
    return LogFailure(item, "export not found"), Outcome{};
  }
  BOOL result = FALSE;
  try {
    result = CallEntry(proc, item, window);
  } catch (...) {
    LogFailure(item, "threw");
    result = FALSE;
  }
  Outcome outcome{result != FALSE, result != FALSE && item.PassesWindow()};
  if (outcome.reports_back) {
    // One command at a time: the window is busy until this one's 3029.
    Finished();
    kept_ = module;
  } else {
    FreeLibrary(module);
  }
  if (!outcome.succeeded) LogFailure(item, "failed");
  return outcome;
}

CommandRunner::Outcome CommandRunner::RunProgram(const SkinCommand& item, HWND window) {
  std::string path = ModulePath(item);
  if (path.empty()) return LogFailure(item, "has no file"), Outcome{};
  std::string line = ProgramCommandLine(path, item, window.Value());
  UINT started = WinExec(line.c_str(), SW_SHOWNORMAL);
  if (started < kProgramStarted) return LogFailure(item, "did not start"), Outcome{};
  return Outcome{true, item.PassesWindow()};
}

}  // namespace homebase::autoprompt
