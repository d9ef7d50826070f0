#include "platform/kernel/modules.h"

#include <dirent.h>
#include <dlfcn.h>
#include <link.h>
#include <limits.h>
#include <stdlib.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/base/system_root.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/error.h"
#include "platform/kernel/kernel32_module.h"
#include "platform/kernel/module_definition.h"
#include "platform/kernel/module_table.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/process_records.h"

namespace lumaro {
namespace {

struct ModuleRecord {
  std::string real_path;
  std::string windows_path;  // found or named on first use
  bool main = false;
  const ModuleDefinition* definition = nullptr;
  void* dl = nullptr;     // from LoadLibrary
  int load_count = 0;     // LoadLibrary calls not yet freed
  bool linked = false;    // loaded with the program, never unloaded
  bool attached = false;
  // The directories searched for a module not found in them, as they were
  // then (host path and names): searched again only once one changes.
  std::vector<std::pair<std::string, std::uint64_t>> searched;
};

struct ModuleTable {
  std::recursive_mutex lock;  // entry points may load further modules
  std::deque<ModuleRecord> records;  // a deque: records never move
};

ModuleTable& Table() {
  static auto* table = new ModuleTable;
  return *table;
}

thread_local int loading_depth = 0;  // inside LoadLibrary's dlopen: attach comes after
// The modules that registered during the current LoadLibrary's dlopen: the
// one asked for and the ones it needs, which the dynamic linker loaded (and
// initialised) first.
thread_local std::vector<std::size_t>* registered_while_loading = nullptr;

std::string RealPath(const std::string& path) {
  char buf[PATH_MAX];
  return realpath(path.c_str(), buf) ? std::string(buf) : path;
}

struct ObjectSearch {
  std::uintptr_t address = 0;
  bool found = false;
  bool main = false;
  std::string name;
};

int FindObject(dl_phdr_info* info, std::size_t, void* data) {
  auto* search = static_cast<ObjectSearch*>(data);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const auto& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD) continue;
    std::uintptr_t start = info->dlpi_addr + ph.p_vaddr;
    if (search->address >= start && search->address < start + ph.p_memsz) {
      search->found = true;
      search->main = !info->dlpi_name || !*info->dlpi_name;
      search->name = search->main ? std::string() : info->dlpi_name;
      return 1;
    }
  }
  return 0;
}

// The real path of the object holding `address`; the program's when none does.
std::string ObjectPathOf(const void* address, bool& main) {
  ObjectSearch search;
  search.address = reinterpret_cast<std::uintptr_t>(address);
  dl_iterate_phdr(FindObject, &search);
  main = !search.found || search.main;
  return main ? RealPath("/proc/self/exe") : RealPath(search.name);
}

HMODULE HandleOf(std::size_t index) { return HMODULE::FromValue(static_cast<DWORD>(index + 1)); }

ModuleRecord* RecordOf(ModuleTable& t, HMODULE module) {
  if (!module) {
    for (auto& r : t.records)
      if (r.main) return &r;
    bool main;
    ModuleRecord r;
    r.real_path = ObjectPathOf(nullptr, main);
    r.main = true;
    r.linked = true;
    t.records.push_back(r);
    return &t.records.back();
  }
  std::size_t i = module.Value() - 1;
  if (i >= t.records.size()) return nullptr;
  ModuleRecord& r = t.records[i];
  return (r.linked || r.load_count > 0) ? &r : nullptr;
}

std::size_t FindOrAdd(ModuleTable& t, const std::string& real_path, bool main) {
  for (std::size_t i = 0; i < t.records.size(); ++i)
    if (t.records[i].real_path == real_path) return i;
  ModuleRecord r;
  r.real_path = real_path;
  r.main = main;
  t.records.push_back(r);
  return t.records.size() - 1;
}

// The directories searched, each by host path and the names it holds (a
// hash of them, in the order listed; 0 for one that is missing).
std::vector<std::pair<std::string, std::uint64_t>> SearchedDirectories() {
  std::vector<std::pair<std::string, std::uint64_t>> out;
  for (const char* dir : {kProgramDirectory, kSystemDirectory}) {
    std::string host = HostPathOf(dir);
    std::uint64_t h = 0;
    if (DIR* d = opendir(host.c_str())) {
      h = 1469598103934665603ull;  // FNV-1a
      while (dirent* e = readdir(d)) {
        for (const char* c = e->d_name; *c; ++c) h = (h ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
        h = (h ^ 0xFF) * 1099511628211ull;
      }
      closedir(d);
    }
    out.emplace_back(host, h);
  }
  return out;
}

// The entry of the program or system directory whose file is `real_path`, or empty.
std::string DirectoryEntryOf(const std::string& real_path) {
  for (const char* dir : {kProgramDirectory, kSystemDirectory}) {
    std::string host = HostPathOf(dir);
    DIR* d = opendir(host.c_str());
    if (!d) continue;
    std::string found;
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      if (RealPath(host + "/" + e->d_name) == real_path) {
        found = std::string(dir) + "\\" + e->d_name;
        break;
      }
    }
    closedir(d);
    if (!found.empty()) return found;
  }
  return {};
}

// The Windows path of a module: the entry of the program or system directory
// that is the module's file, else its path below the root (for a file of no
// registered module), else a name in the program directory.
std::string WindowsPathOf(ModuleRecord& r) {
  if (!r.windows_path.empty()) return r.windows_path;
  // Not there when last searched, and no entry made or removed since: the
  // search resolves every entry's links, which a resource lookup by a
  // program outside the program directory did for every string.
  auto directories = SearchedDirectories();
  bool searched = !r.searched.empty() && r.searched == directories;
  if (!searched) {
    r.windows_path = DirectoryEntryOf(r.real_path);
    if (!r.windows_path.empty()) return r.windows_path;
  }
  r.searched = directories;
  // A file below the root elsewhere (a program copied into a folder of its
  // own) is known by its own path there.
  if (!r.definition) {
    std::string below = lumaro::WindowsPathOf(r.real_path);
    if (!below.empty()) return below;
  }
  std::string base = r.real_path.substr(r.real_path.rfind('/') + 1);
  if (r.definition && r.definition->windows_name) base = r.definition->windows_name;
  std::string path = std::string(kProgramDirectory) + "\\" + base;
  // Kept like a found path once the module has registered its name: a loaded
  // module's name does not change, and the directories need not be searched
  // on every call.
  if (r.definition) r.windows_path = path;
  return path;
}

bool Attach(ModuleRecord& r, HMODULE handle) {
  r.attached = true;
  if (r.definition && r.definition->entry) return r.definition->entry(handle, DLL_PROCESS_ATTACH, nullptr) != FALSE;
  return true;
}

// Where LoadLibrary looks for a bare name: the program directory, the current
// directory, the system and the Windows directories.
std::string FindModuleFile(const std::string& name) {
  std::string file = name;
  std::size_t last = file.find_last_of("\\/");
  std::string base = last == std::string::npos ? file : file.substr(last + 1);
  if (base.find('.') == std::string::npos) file += ".dll";
  if (last != std::string::npos || file.find(':') != std::string::npos) return HostPathOf(file);
  char cwd[MAX_PATH];
  GetCurrentDirectory(sizeof cwd, cwd);
  for (std::string dir : {std::string(kProgramDirectory), std::string(cwd), std::string(kSystemDirectory),
                          std::string(kWindowsDirectory)}) {
    std::string host = HostPathOf(dir + "\\" + file);
    if (GetFileAttributes((dir + "\\" + file).c_str()) != INVALID_FILE_ATTRIBUTES) return host;
  }
  return {};
}

}  // namespace

void RegisterModule(const ModuleDefinition* definition, const void* anchor) {
  ModuleTable& t = Table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  bool main;
  std::string path = ObjectPathOf(anchor, main);
  std::size_t i = FindOrAdd(t, path, main);
  t.records[i].definition = definition;
  if (loading_depth == 0 || main) {
    // Loaded with the program (or by the loader on behalf of another module).
    t.records[i].linked = true;
    if (!t.records[i].attached) Attach(t.records[i], HandleOf(i));
  } else if (registered_while_loading) {
    registered_while_loading->push_back(i);
  }
}

void UnregisterModule(const ModuleDefinition* definition) {
  ModuleTable& t = Table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  for (auto& r : t.records)
    if (r.definition == definition) {
      r.definition = nullptr;
      r.attached = false;  // unloaded: loaded again, it is attached again
    }
}

bool ModuleFilesOf(HMODULE module, ModuleFiles& out) {
  ModuleTable& t = Table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  ModuleRecord* r = RecordOf(t, module);
  if (!r) return false;
  out.real_path = r->real_path;
  out.windows_path = WindowsPathOf(*r);
  return true;
}

HMODULE ModuleOfAddress(const void* address) {
  ModuleTable& t = Table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  bool main;
  std::string path = ObjectPathOf(address, main);
  if (main) {
    RecordOf(t, nullptr);
    for (std::size_t i = 0; i < t.records.size(); ++i)
      if (t.records[i].main) return HandleOf(i);
  }
  std::size_t i = FindOrAdd(t, path, false);
  if (!t.records[i].load_count) t.records[i].linked = true;
  return HandleOf(i);
}

std::string ProgramWindowsPath(const std::string& real_path) {
  ModuleRecord r;
  r.real_path = real_path;
  return WindowsPathOf(r);
}

std::string ModuleHostPath(HMODULE module) {
  ModuleFiles files;
  return ModuleFilesOf(module, files) ? files.real_path : std::string();
}

}  // namespace lumaro

using lumaro::ModuleRecord;

HMODULE LoadLibrary(LPCSTR name) {
  using namespace lumaro;
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::string host = FindModuleFile(name);
  if (host.empty() || access(host.c_str(), R_OK) != 0) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  ModuleTable& t = Table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  std::string real = RealPath(host);
  for (std::size_t i = 0; i < t.records.size(); ++i) {
    ModuleRecord& r = t.records[i];
    if (r.real_path != real || !(r.linked || r.load_count > 0)) continue;
    ++r.load_count;
    return HandleOf(i);
  }
  std::vector<std::size_t> registered;
  std::vector<std::size_t>* outer = registered_while_loading;
  registered_while_loading = &registered;
  ++loading_depth;
  void* dl = dlopen(host.c_str(), RTLD_NOW | RTLD_LOCAL);
  --loading_depth;
  registered_while_loading = outer;
  if (!dl) {
    SetLastError(ERROR_BAD_FORMAT);
    return nullptr;
  }
  std::size_t i = FindOrAdd(t, real, false);
  // The modules it needs are attached before it, in the order they were
  // loaded, and stay as long as it does.
  for (std::size_t k : registered) {
    if (k == i || t.records[k].attached) continue;
    t.records[k].linked = true;
    Attach(t.records[k], HandleOf(k));
  }
  ModuleRecord& r = t.records[i];
  r.dl = dl;
  r.load_count = 1;
  r.windows_path = WindowsPathOf(host);
  if (!r.attached && !Attach(t.records[i], HandleOf(i))) {
    t.records[i].load_count = 0;
    t.records[i].attached = false;
    dlclose(dl);
    t.records[i].dl = nullptr;
    SetLastError(ERROR_BAD_FORMAT);
    return nullptr;
  }
  return HandleOf(i);
}

BOOL FreeLibrary(HMODULE module) {
  using namespace lumaro;
  ModuleTable& t = Table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  ModuleRecord* r = module ? RecordOf(t, module) : nullptr;
  if (!r || r->load_count == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (--r->load_count > 0 || r->linked) return TRUE;
  if (r->attached && r->definition && r->definition->entry) r->definition->entry(module, DLL_PROCESS_DETACH, nullptr);
  r->attached = false;
  void* dl = r->dl;
  r->dl = nullptr;
  if (dl) dlclose(dl);
  return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  using namespace lumaro;
  ModuleTable& t = Table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  ModuleRecord* r = RecordOf(t, module);
  if (!r || !name) {
    SetLastError(r ? ERROR_PROC_NOT_FOUND : ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (r->definition) {
    auto ordinal = reinterpret_cast<std::uintptr_t>(name);
    for (std::size_t i = 0; i < r->definition->export_count; ++i) {
      const ModuleExport& e = r->definition->exports[i];
      bool match = ordinal < 0x10000 ? (e.ordinal != 0 && e.ordinal == ordinal)
                                     : (e.name && std::strcmp(e.name, name) == 0);
      if (match && SystemOffersExport(*r->definition, e)) return reinterpret_cast<FARPROC>(e.address);
      if (match) break;
    }
  }
  SetLastError(ERROR_PROC_NOT_FOUND);
  return nullptr;
}

HMODULE GetModuleHandle(LPCSTR name) {
  using namespace lumaro;
  ModuleTable& t = Table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  if (!name) {
    RecordOf(t, nullptr);
    for (std::size_t i = 0; i < t.records.size(); ++i)
      if (t.records[i].main) return HandleOf(i);
  }
  std::string wanted = name ? name : "";
  std::size_t last = wanted.find_last_of("\\/");
  if (last != std::string::npos) wanted = wanted.substr(last + 1);
  if (wanted.find('.') == std::string::npos) wanted += ".dll";
  for (std::size_t i = 0; i < t.records.size(); ++i) {
    ModuleRecord& r = t.records[i];
    if (!(r.linked || r.load_count > 0)) continue;
    std::string path = WindowsPathOf(r);
    std::string base = path.substr(path.rfind('\\') + 1);
    bool named = r.definition && r.definition->windows_name &&
                 CompareNoCase(r.definition->windows_name, wanted.c_str()) == 0;
    if (named || CompareNoCase(base.c_str(), wanted.c_str()) == 0) return HandleOf(i);
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size) {
  lumaro::ModuleFiles files;
  if (!lumaro::ModuleFilesOf(module, files)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (!buffer || size == 0) return 0;
  const std::string& path = files.windows_path;
  if (path.size() >= size) {
    std::memcpy(buffer, path.data(), size - 1);
    buffer[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return static_cast<DWORD>(path.size());
}
