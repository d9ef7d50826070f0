// The Copy To tests' own process status library, for a root whose kernel
// keeps no process records: the processes are those of the root (their
// environment names it), each with one "module", its program as its
// command line named it. A test links it into a folder of its own as
// "psapi.dll" and names that folder as the Env value "ProgramDir".
#include <dirent.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/kernel/module_definition.h"
#include "platform/windows.h"

namespace {

std::string ProcFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<DWORD> RootProcesses() {
  std::vector<DWORD> ids;
  const char* root = std::getenv("LUMARO_ROOT");
  if (!root) return ids;
  const std::string wanted = std::string("LUMARO_ROOT=") + root;
  DIR* dir = opendir("/proc");
  if (!dir) return ids;
  while (dirent* e = readdir(dir)) {
    const DWORD id = static_cast<DWORD>(std::strtoul(e->d_name, nullptr, 10));
    if (id == 0) continue;
    const std::string env = ProcFile("/proc/" + std::string(e->d_name) + "/environ");
    for (std::size_t at = 0; at < env.size();) {
      const std::size_t end = env.find('\0', at);
      if (env.compare(at, (end == std::string::npos ? env.size() : end) - at, wanted) == 0) {
        ids.push_back(id);
        break;
      }
      if (end == std::string::npos) break;
      at = end + 1;
    }
  }
  closedir(dir);
  return ids;
}

BOOL WINAPI StandInEnumProcesses(DWORD* ids, DWORD bytes, DWORD* needed) {
  const std::vector<DWORD> found = RootProcesses();
  const std::size_t room = bytes / sizeof(DWORD);
  for (std::size_t i = 0; i < found.size() && i < room; ++i) ids[i] = found[i];
  *needed = static_cast<DWORD>(std::min(found.size(), room) * sizeof(DWORD));
  return TRUE;
}

// The one module handle carries the process ID.
BOOL WINAPI StandInEnumProcessModules(HANDLE process, HMODULE* modules, DWORD bytes, DWORD* needed) {
  const DWORD id = GetProcessId(process);
  if (!id || bytes < sizeof(HMODULE)) return FALSE;
  modules[0] = HMODULE::FromValue(id);
  *needed = sizeof(HMODULE);
  return TRUE;
}

DWORD WINAPI StandInGetModuleFileNameEx(HANDLE, HMODULE module, LPSTR name, DWORD size) {
  const std::string command = ProcFile("/proc/" + std::to_string(module.Value()) + "/cmdline");
  const std::string program = command.substr(0, command.find('\0'));
  if (size == 0 || program.empty() || program.size() >= size) return 0;
  std::memcpy(name, program.c_str(), program.size() + 1);
  return static_cast<DWORD>(program.size());
}

const lumaro::ModuleExport kExports[] = {
    {"EnumProcesses", 0, LUMARO_EXPORT_ADDRESS(StandInEnumProcesses)},
    {"EnumProcessModules", 0, LUMARO_EXPORT_ADDRESS(StandInEnumProcessModules)},
    {"GetModuleFileNameExA", 0, LUMARO_EXPORT_ADDRESS(StandInGetModuleFileNameEx)},
};

}  // namespace

LUMARO_DEFINE_MODULE(copyto_psapi_stand_in, "psapi.dll", nullptr, kExports)
