// "psapi.dll": the process status functions over the root's process records.
#include "platform/psapi/psapi.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/kernel/error.h"
#include "platform/kernel/module_definition.h"
#include "platform/kernel/priority.h"
#include "platform/kernel/process_open.h"
#include "platform/kernel/process_records.h"
#include "platform/kernel/threads.h"

namespace {

// The live process of the root behind a handle; nothing (the error set) otherwise.
std::optional<lumaro::ProcessRecord> ProcessOfHandle(HANDLE process) {
  // The current process is matched by its own handle value and needs no lookup. For others, an id
  // of 0 means the handle names no process.
  const DWORD id = process == GetCurrentProcess() ? GetCurrentProcessId() : GetProcessId(process);
  if (id == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return std::nullopt;
  }
  std::optional<lumaro::ProcessRecord> record = lumaro::FindRootProcess(id);
  // The handle was good but its process is no longer in the records, hence a different error from
  // the one above.
  if (!record) SetLastError(ERROR_INVALID_PARAMETER);
  return record;
}

BOOL WINAPI EnumProcesses(DWORD* process_ids, DWORD bytes, DWORD* bytes_needed) {
  // A null array is accepted with 0 bytes, which asks for no entries.
  if ((!process_ids && bytes > 0) || !bytes_needed) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::vector<lumaro::ProcessRecord> processes = lumaro::ListRootProcesses();
  // Whole entries only: 10 bytes have room for 2 ids. The size reported is what was written, so a
  // completely filled array may be missing some.
  const std::size_t count = std::min<std::size_t>(processes.size(), bytes / sizeof(DWORD));
  for (std::size_t i = 0; i < count; ++i) process_ids[i] = processes[i].process_id;
  *bytes_needed = static_cast<DWORD>(count * sizeof(DWORD));
  return TRUE;
}

BOOL WINAPI EnumProcessModules(HANDLE process, HMODULE* modules, DWORD bytes, DWORD* bytes_needed) {
  if ((!modules && bytes > 0) || !bytes_needed) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::optional<lumaro::ProcessRecord> record = ProcessOfHandle(process);
  if (!record) return FALSE;
  const std::size_t total = lumaro::ProcessModulePaths(*record).size();
  const std::size_t count = std::min<std::size_t>(total, bytes / sizeof(HMODULE));
  // Handles count from 1, because a null module stands for the program in GetModuleFileNameExA.
  for (std::size_t i = 0; i < count; ++i) modules[i] = HMODULE::FromValue(static_cast<DWORD>(i + 1));
  *bytes_needed = static_cast<DWORD>(total * sizeof(HMODULE));
  // The size reported covers all modules even when fewer fitted, so a caller can enlarge its array
  // and ask again.
  return TRUE;
}

DWORD WINAPI GetModuleFileNameExA(HANDLE process, HMODULE module, LPSTR file_name, DWORD size) {
  if (!file_name || size == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::optional<lumaro::ProcessRecord> record = ProcessOfHandle(process);
  if (!record) return 0;
  std::string path = record->program;
  if (module) {
    const std::vector<std::string> paths = lumaro::ProcessModulePaths(*record);
    // The list is read anew at each call, so the handle is checked against its present length
    // before it is used as a place.
    if (module.Value() > paths.size()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return 0;
    }
    path = paths[module.Value() - 1];
  }
  // `size` is at least 1 here, so the subtraction cannot wrap. A path of 20 characters in a buffer
  // of 8 is cut to 7 and a zero, and 7 is returned.
  const std::size_t n = std::min<std::size_t>(path.size(), size - 1);
  std::memcpy(file_name, path.data(), n);
  file_name[n] = '\0';
  return static_cast<DWORD>(n);
}

// The functions are local to this source, so programs reach them by these names. Their signatures
// must match the pointer types in psapi.h.
const lumaro::ModuleExport kExports[] = {
    {"EnumProcesses", 0, LUMARO_EXPORT_ADDRESS(EnumProcesses)},
    {"EnumProcessModules", 0, LUMARO_EXPORT_ADDRESS(EnumProcessModules)},
    {"GetModuleFileNameExA", 0, LUMARO_EXPORT_ADDRESS(GetModuleFileNameExA)},
};

}  // namespace

LUMARO_DEFINE_MODULE(psapi, "psapi.dll", nullptr, kExports)
