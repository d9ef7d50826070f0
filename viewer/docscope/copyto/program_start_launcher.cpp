// The launcher case of a program start, through Toolhelp snapshots.
#include "viewer/docscope/copyto/program_start_launcher.h"

#include <vector>

#include "platform/kernel/toolhelp.h"

namespace docscope {

namespace {

using SnapshotFn = HANDLE(WINAPI*)(DWORD, DWORD);
using ProcessWalkFn = BOOL(WINAPI*)(HANDLE, PROCESSENTRY32*);
using ThreadWalkFn = BOOL(WINAPI*)(HANDLE, THREADENTRY32*);

FARPROC KernelExport(const char* name) {
  HMODULE kernel = GetModuleHandle("KERNEL32");
  return kernel ? GetProcAddress(kernel, name) : nullptr;
}

// Toolhelp as the system offers it: on Windows 9x and NT 5 or later.
bool SystemOffersToolhelp() {
  OSVERSIONINFO version{};
  version.dwOSVersionInfoSize = sizeof version;
  if (!GetVersionEx(&version)) return false;
  return version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ||
         (version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion >= 5);
}

// A snapshot handle closed on every path.
struct Snapshot {
  HANDLE handle;
  explicit Snapshot(DWORD what) {
    auto take = SystemOffersToolhelp() ? reinterpret_cast<SnapshotFn>(KernelExport("CreateToolhelp32Snapshot")) : nullptr;
    handle = take ? take(what, 0) : INVALID_HANDLE_VALUE;
    if (!handle) handle = INVALID_HANDLE_VALUE;
  }
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;
  ~Snapshot() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
  bool ok() const { return handle != INVALID_HANDLE_VALUE; }
};

BOOL CALLBACK TakeFirstVisible(HWND hwnd, LPARAM found) {
  if (!IsWindowVisible(hwnd)) return TRUE;
  *reinterpret_cast<HWND*>(found) = hwnd;
  return FALSE;
}

}  // namespace

LaunchedProgram FindLaunchedProgram(DWORD parent_id) {
  Snapshot processes(TH32CS_SNAPPROCESS);
  auto first = reinterpret_cast<ProcessWalkFn>(KernelExport("Process32First"));
  auto next = reinterpret_cast<ProcessWalkFn>(KernelExport("Process32Next"));
  if (!processes.ok() || !first || !next) return {};
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = first(processes.handle, &entry); more; more = next(processes.handle, &entry)) {
    if (entry.th32ParentProcessID == parent_id && entry.th32ProcessID != parent_id) return {entry.th32ProcessID};
  }
  return {};
}

HWND FirstVisibleWindowOfThread(DWORD thread_id) {
  HWND found = nullptr;
  EnumThreadWindows(thread_id, TakeFirstVisible, reinterpret_cast<LPARAM>(&found));
  return found;
}

HWND FirstVisibleWindowOfProcess(DWORD process_id) {
  Snapshot threads(TH32CS_SNAPTHREAD);
  auto first = reinterpret_cast<ThreadWalkFn>(KernelExport("Thread32First"));
  auto next = reinterpret_cast<ThreadWalkFn>(KernelExport("Thread32Next"));
  if (!threads.ok() || !first || !next) return nullptr;
  std::vector<DWORD> ids;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = first(threads.handle, &entry); more; more = next(threads.handle, &entry)) {
    if (entry.th32OwnerProcessID == process_id) ids.push_back(entry.th32ThreadID);
  }
  for (DWORD id : ids) {
    if (HWND found = FirstVisibleWindowOfThread(id)) return found;
  }
  return nullptr;
}

}  // namespace docscope
