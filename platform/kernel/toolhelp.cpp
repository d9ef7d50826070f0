// Toolhelp snapshots: the root's processes, threads and one process's modules
// as they stood when the snapshot was taken, walked with First/Next.
#include "platform/kernel/toolhelp.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/kernel/error.h"
#include "platform/kernel/kernel_object.h"
#include "platform/kernel/process_records.h"

namespace lumaro {
namespace {

constexpr LONG kNormalPriority = 8;

struct ThreadOfSnapshot {
  DWORD thread_id;
  DWORD process_id;
};

class SnapshotObject : public KernelObject {
 public:
  SnapshotObject() : KernelObject(KernelObjectKind::kOther) {}

  std::vector<ProcessRecord> processes;
  std::vector<DWORD> thread_counts;  // beside `processes`
  std::vector<ThreadOfSnapshot> threads;
  DWORD module_process = 0;
  std::vector<std::string> modules;

  // The index of the next entry of a walk: 0 after First, one on after each Next.
  bool Step(std::size_t& cursor, bool first, std::size_t count, std::size_t& index) {
    std::lock_guard<std::mutex> guard(lock_);
    if (first) cursor = 0;
    if (cursor >= count) return false;
    index = cursor++;
    return true;
  }
  std::size_t process_cursor = 0, thread_cursor = 0, module_cursor = 0;

 private:
  std::mutex lock_;
};

std::shared_ptr<SnapshotObject> SnapshotOf(HANDLE handle) {
  auto object = LookupKernelObject(handle);
  auto snapshot = std::dynamic_pointer_cast<SnapshotObject>(object);
  if (!snapshot) SetLastError(ERROR_INVALID_HANDLE);
  return snapshot;
}

void CopyText(const std::string& text, char* out, std::size_t size) {
  const std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

// Checks the caller's record size and takes the next entry's index.
template <class Entry>
bool NextIndex(HANDLE handle, Entry* entry, bool first, std::size_t SnapshotObject::*cursor,
               std::size_t (*count)(const SnapshotObject&), std::shared_ptr<SnapshotObject>& snapshot,
               std::size_t& index) {
  snapshot = SnapshotOf(handle);
  if (!snapshot) return false;
  if (!entry || entry->dwSize < sizeof(Entry)) {
    SetLastError(ERROR_BAD_LENGTH);
    return false;
  }
  if (!snapshot->Step((*snapshot).*cursor, first, count(*snapshot), index)) {
    SetLastError(ERROR_NO_MORE_FILES);
    return false;
  }
  return true;
}

BOOL ProcessEntry(HANDLE handle, LPPROCESSENTRY32 entry, bool first) {
  std::shared_ptr<SnapshotObject> s;
  std::size_t i = 0;
  if (!NextIndex(handle, entry, first, &SnapshotObject::process_cursor,
                 [](const SnapshotObject& o) { return o.processes.size(); }, s, i))
    return FALSE;
  const ProcessRecord& p = s->processes[i];
  const DWORD size = entry->dwSize;
  *entry = {};
  entry->dwSize = size;
  entry->th32ProcessID = p.process_id;
  entry->th32ModuleID = 1;
  entry->cntThreads = s->thread_counts[i];
  entry->th32ParentProcessID = p.parent_id;
  entry->pcPriClassBase = kNormalPriority;
  CopyText(p.program, entry->szExeFile, sizeof entry->szExeFile);
  return TRUE;
}

BOOL ThreadEntry(HANDLE handle, LPTHREADENTRY32 entry, bool first) {
  std::shared_ptr<SnapshotObject> s;
  std::size_t i = 0;
  if (!NextIndex(handle, entry, first, &SnapshotObject::thread_cursor,
                 [](const SnapshotObject& o) { return o.threads.size(); }, s, i))
    return FALSE;
  const DWORD size = entry->dwSize;
  *entry = {};
  entry->dwSize = size;
  entry->th32ThreadID = s->threads[i].thread_id;
  entry->th32OwnerProcessID = s->threads[i].process_id;
  entry->tpBasePri = kNormalPriority;
  return TRUE;
}

BOOL ModuleEntry(HANDLE handle, LPMODULEENTRY32 entry, bool first) {
  std::shared_ptr<SnapshotObject> s;
  std::size_t i = 0;
  if (!NextIndex(handle, entry, first, &SnapshotObject::module_cursor,
                 [](const SnapshotObject& o) { return o.modules.size(); }, s, i))
    return FALSE;
  const std::string& path = s->modules[i];
  const DWORD size = entry->dwSize;
  *entry = {};
  entry->dwSize = size;
  entry->th32ModuleID = 1;
  entry->th32ProcessID = s->module_process;
  entry->GlblcntUsage = 0xFFFF;
  entry->ProccntUsage = 0xFFFF;
  entry->hModule = HMODULE::FromValue(static_cast<DWORD>(i + 1));
  CopyText(path.substr(path.rfind('\\') + 1), entry->szModule, sizeof entry->szModule);
  CopyText(path, entry->szExePath, sizeof entry->szExePath);
  return TRUE;
}

}  // namespace
}  // namespace lumaro

HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD process_id) {
  using namespace lumaro;
  auto snapshot = std::make_shared<SnapshotObject>();
  if (flags & TH32CS_SNAPMODULE) {
    const DWORD id = process_id == 0 ? static_cast<DWORD>(getpid()) : process_id;
    const std::optional<ProcessRecord> process = FindRootProcess(id);
    if (!process) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_HANDLE_VALUE;
    }
    snapshot->module_process = id;
    snapshot->modules = ProcessModulePaths(*process);
  }
  if (flags & (TH32CS_SNAPPROCESS | TH32CS_SNAPTHREAD)) {
    for (ProcessRecord& p : ListRootProcesses()) {
      const std::vector<DWORD> threads = ProcessThreadIds(p.process_id);
      if (threads.empty()) continue;  // ended since it was listed
      if (flags & TH32CS_SNAPTHREAD)
        for (DWORD t : threads) snapshot->threads.push_back({t, p.process_id});
      if (flags & TH32CS_SNAPPROCESS) {
        snapshot->processes.push_back(std::move(p));
        snapshot->thread_counts.push_back(static_cast<DWORD>(threads.size()));
      }
    }
  }
  HANDLE handle = InsertKernelObject(std::move(snapshot));
  if (handle == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return INVALID_HANDLE_VALUE;
  }
  return handle;
}

BOOL Process32First(HANDLE snapshot, LPPROCESSENTRY32 entry) { return lumaro::ProcessEntry(snapshot, entry, true); }
BOOL Process32Next(HANDLE snapshot, LPPROCESSENTRY32 entry) { return lumaro::ProcessEntry(snapshot, entry, false); }
BOOL Thread32First(HANDLE snapshot, LPTHREADENTRY32 entry) { return lumaro::ThreadEntry(snapshot, entry, true); }
BOOL Thread32Next(HANDLE snapshot, LPTHREADENTRY32 entry) { return lumaro::ThreadEntry(snapshot, entry, false); }
BOOL Module32First(HANDLE snapshot, LPMODULEENTRY32 entry) { return lumaro::ModuleEntry(snapshot, entry, true); }
BOOL Module32Next(HANDLE snapshot, LPMODULEENTRY32 entry) { return lumaro::ModuleEntry(snapshot, entry, false); }
