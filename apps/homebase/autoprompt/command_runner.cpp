// Hot-spot commands: the module loaded, the export called inside a guard
// (no exception of an entry point may cross into the window's procedure),
// or the program started.
#include "apps/homebase/autoprompt/command_runner.h"

#include <string>

#include "foundation/modelbase/modelbase.h"

namespace homebase::autoprompt {
namespace {

constexpr UINT kProgramStarted = 32;

void LogFailure(const CommandSpec& spec, const char* what) {
  std::string line = "homebase: auto-prompt command of \"" + spec.module_key + "\" " +
                     (spec.entry.empty() ? std::string() : "\"" + spec.entry + "\" ") + what + "\n";
  OutputDebugString(line.c_str());
}

std::string ModulePath(const CommandSpec& spec) {
  char path[MAX_PATH] = "";
  if (!GetProdModuleFileName(HMODULE(), spec.module_key.c_str(), path, sizeof path)) return {};
  return path;
}

BOOL CallEntry(FARPROC proc, const CommandSpec& spec, HWND window) {
  const char* text = spec.text.c_str();
  switch (spec.flags) {
    case 0:
      return reinterpret_cast<BOOL(WINAPI*)()>(proc)();
    case CommandSpec::kPassWindow:
      return reinterpret_cast<BOOL(WINAPI*)(HWND, UINT)>(proc)(window, kCommandDoneMessage);
    case CommandSpec::kPassText:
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

CommandRunner::Outcome CommandRunner::Run(const CommandSpec& spec, HWND window) {
  return spec.kind == CommandSpec::Kind::kEntryPoint ? RunEntryPoint(spec, window) : RunProgram(spec, window);
}

CommandRunner::Outcome CommandRunner::RunEntryPoint(const CommandSpec& spec, HWND window) {
  std::string path = ModulePath(spec);
  if (path.empty()) return LogFailure(spec, "has no file"), Outcome{};
  HMODULE module = LoadLibrary(path.c_str());
  if (!module) return LogFailure(spec, "cannot be loaded"), Outcome{};
  FARPROC proc = GetProcAddress(module, spec.entry.c_str());
  if (!proc) {
    FreeLibrary(module);
    return LogFailure(spec, "export not found"), Outcome{};
  }
  BOOL result = FALSE;
  try {
    result = CallEntry(proc, spec, window);
  } catch (...) {
    LogFailure(spec, "threw");
    result = FALSE;
  }
  Outcome outcome{result != FALSE, result != FALSE && spec.PassesWindow()};
  if (outcome.reports_back) {
    // One command at a time: the window is busy until this one's 3029.
    Finished();
    kept_ = module;
  } else {
    FreeLibrary(module);
  }
  if (!outcome.succeeded) LogFailure(spec, "failed");
  return outcome;
}

CommandRunner::Outcome CommandRunner::RunProgram(const CommandSpec& spec, HWND window) {
  std::string path = ModulePath(spec);
  if (path.empty()) return LogFailure(spec, "has no file"), Outcome{};
  std::string line = ProgramCommandLine(path, spec, window.Value());
  UINT started = WinExec(line.c_str(), SW_SHOWNORMAL);
  if (started < kProgramStarted) return LogFailure(spec, "did not start"), Outcome{};
  return Outcome{true, spec.PassesWindow()};
}

}  // namespace homebase::autoprompt
