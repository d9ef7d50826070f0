// The program behind a process: the Toolhelp snapshot where the kernel
// offers it, the process status library on NT before 5.
#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/modelbase/modelbase.h"
#include "devgate/devgate_utils.h"
#include "viewer/docscope/copyto/program_list.h"

namespace docscope {

namespace {

// Until the kernel's Toolhelp declarations are in, the Windows layout of a
// process entry and the snapshot kind.
struct PROCESSENTRY32 {
  DWORD dwSize;
  DWORD cntUsage;
  DWORD th32ProcessID;
  ULONG_PTR th32DefaultHeapID;
  DWORD th32ModuleID;
  DWORD cntThreads;
  DWORD th32ParentProcessID;
  LONG pcPriClassBase;
  DWORD dwFlags;
  CHAR szExeFile[MAX_PATH];
};
constexpr DWORD TH32CS_SNAPPROCESS = 0x00000002;

using SnapshotFn = HANDLE(WINAPI*)(DWORD, DWORD);
using ProcessWalkFn = BOOL(WINAPI*)(HANDLE, PROCESSENTRY32*);
using EnumProcessesFn = BOOL(WINAPI*)(DWORD*, DWORD, DWORD*);
using EnumProcessModulesFn = BOOL(WINAPI*)(HANDLE, HMODULE*, DWORD, DWORD*);
using ModuleFileNameFn = DWORD(WINAPI*)(HANDLE, HMODULE, LPSTR, DWORD);

constexpr const char* kToolhelpNames[] = {"CreateToolhelp32Snapshot", "Process32First", "Process32Next",
                                          "Thread32First", "Thread32Next", "Module32First", "Module32Next"};
constexpr DWORD kProcessRoom = 1000;
constexpr DWORD kModuleRoom = 100;
constexpr WORD kExpandAll = 0x3C00;

enum class Identification { kNone, kToolhelp, kProcessStatus };

FARPROC KernelExport(const char* name) {
  HMODULE kernel = GetModuleHandle("KERNEL32");
  return kernel ? GetProcAddress(kernel, name) : nullptr;
}

bool HasToolhelp() {
  for (const char* name : kToolhelpNames) {
    if (!KernelExport(name)) return false;
  }
  return true;
}

Identification HowToIdentify() {
  OSVERSIONINFO version{};
  version.dwOSVersionInfoSize = sizeof version;
  if (!GetVersionEx(&version)) return Identification::kNone;
  if (version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion < 5) return Identification::kProcessStatus;
  const bool toolhelp_system = version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ||
                               (version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion >= 5);
  return toolhelp_system && HasToolhelp() ? Identification::kToolhelp : Identification::kNone;
}

std::string ToolhelpProgramOf(DWORD process_id) {
  auto snapshot = reinterpret_cast<SnapshotFn>(KernelExport("CreateToolhelp32Snapshot"));
  auto first = reinterpret_cast<ProcessWalkFn>(KernelExport("Process32First"));
  auto next = reinterpret_cast<ProcessWalkFn>(KernelExport("Process32Next"));
  if (!snapshot || !first || !next) return {};
  HANDLE processes = snapshot(TH32CS_SNAPPROCESS, 0);
  if (!processes || processes == INVALID_HANDLE_VALUE) return {};
  std::string program;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = first(processes, &entry); more; more = next(processes, &entry)) {
    if (entry.th32ProcessID == process_id) {
      program.assign(entry.szExeFile, strnlen(entry.szExeFile, sizeof entry.szExeFile));
      break;
    }
  }
  CloseHandle(processes);
  return program;
}

bool EndsInExe(const char* name) {
  const std::size_t length = std::strlen(name);
  return length > 4 && lstrcmpi(name + length - 4, ".exe") == 0;
}

std::string ModulesProgramOf(HANDLE process, EnumProcessModulesFn modules_of, ModuleFileNameFn file_of) {
  HMODULE modules[kModuleRoom] = {};
  DWORD needed = 0;
  if (!modules_of(process, modules, sizeof modules, &needed)) return {};
  const DWORD count = std::min<DWORD>(needed / sizeof(HMODULE), kModuleRoom);
  for (DWORD i = 0; i < count; ++i) {
    char name[MAX_PATH] = "";
    const DWORD length = file_of(process, modules[i], name, sizeof name);
    if (length == 0 || length >= sizeof name) continue;
    if (EndsInExe(name)) return name;
  }
  return {};
}

std::string ProcessStatusProgramOf(DWORD process_id) {
  char directory[MAX_PATH] = "";
  GetRegStringEx(kRegEnv, 0, "ProgramDir", directory, sizeof directory, kExpandAll);
  HMODULE psapi = LoadLibraryInGivenDir(directory, "psapi.dll");
  if (!psapi) return {};
  auto enum_processes = reinterpret_cast<EnumProcessesFn>(GetProcAddress(psapi, "EnumProcesses"));
  auto modules_of = reinterpret_cast<EnumProcessModulesFn>(GetProcAddress(psapi, "EnumProcessModules"));
  auto file_of = reinterpret_cast<ModuleFileNameFn>(GetProcAddress(psapi, "GetModuleFileNameExA"));
  std::string program;
  std::vector<DWORD> ids(kProcessRoom);
  DWORD needed = 0;
  if (enum_processes && modules_of && file_of &&
      enum_processes(ids.data(), static_cast<DWORD>(ids.size() * sizeof(DWORD)), &needed)) {
    const DWORD count = std::min<DWORD>(needed / sizeof(DWORD), kProcessRoom);
    for (DWORD i = 0; i < count && program.empty(); ++i) {
      if (ids[i] != process_id) continue;
      HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, process_id);
      if (!process) break;
      program = ModulesProgramOf(process, modules_of, file_of);
      CloseHandle(process);
    }
  }
  FreeLibrary(psapi);
  return program;
}

}  // namespace

bool CanIdentifyWindowPrograms() { return HowToIdentify() != Identification::kNone; }

std::string ProgramOfProcess(DWORD process_id) {
  std::string program;
  switch (HowToIdentify()) {
    case Identification::kToolhelp: program = ToolhelpProgramOf(process_id); break;
    case Identification::kProcessStatus: program = ProcessStatusProgramOf(process_id); break;
    case Identification::kNone: break;
  }
  return program.empty() ? program : ShortFormOf(program);
}

}  // namespace docscope
