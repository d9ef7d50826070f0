#include "scan/twainshim/source_locate.h"

#include <cstring>

#include "foundation/modelbase/modelbase.h"
#include "foundation/suitecommon/suitecommon.h"
#include "scan/twainshim/guarded_call.h"
#include "scan/twainshim/shim_state.h"
#include "scan/twainshim/trace_log.h"
#include "scan/twainshim/twainshim_ids.h"

namespace twainshim {
namespace {

// Loads the module (from its own directory) and finds the export; a module
// without it is freed again. The device interface library's routine of the
// same name, compiled here since the redirector carries no suite library.
FARPROC GetModuleProc(LPCSTR path, LPCSTR name, HMODULE* module) {
  *module = HMODULE();
  HMODULE loaded = LoadLibraryInDir(path);
  if (!loaded) return nullptr;
  FARPROC entry = GetProcAddress(loaded, name);
  if (!entry) {
    FreeLibrary(loaded);
    return nullptr;
  }
  *module = loaded;
  return entry;
}

// Loads with the redirector's own directory as working directory.
DSENTRYPROC LoadEntry(const char* path, const char* name, HMODULE* module) {
  char previous[MAX_PATH] = "";
  bool restore = GetSetCurrentDir(0, previous, sizeof previous) == 0;
  char own[MAX_PATH] = "";
  if (GetModuleDirFileName(State().self, "", own, sizeof own) > 0) {
    std::size_t n = std::strlen(own);
    if (n > 3 && own[n - 1] == '\\') own[n - 1] = '\0';
    GetSetCurrentDir(1, own, 0);
  }
  FARPROC entry = GetModuleProc(path, name, module);
  if (restore) GetSetCurrentDir(1, previous, 0);
  return reinterpret_cast<DSENTRYPROC>(entry);
}

}  // namespace

void LocateSource(LocateRecord& record) {
  const ShimState& s = State();
  record.result = 0;
  record.path[0] = '\0';
  record.entry[0] = '\0';
  if (!s.productIni[0] || !CheckFileExists(s.productIni)) {
    record.result = kNoProductIni | kNoSourceFile | kNoEntryName;
    return;
  }
  char value[MAX_PATH] = "";
  GetIniStringEx(kIdentitySection, "DataSource", value, sizeof value, s.productIni, kExpandFlags);
  if (!value[0]) {
    record.result = kNoSourceFile | kNoEntryName;
  } else {
    if (CheckFileExists(value)) CopyStringN(record.path, value, sizeof record.path);
    else if (s.indirectionDir[0]) BuildPathName(record.path, sizeof record.path, s.indirectionDir, value);
    else GetModuleDirFileName(s.self, value, record.path, sizeof record.path);
    record.result = CheckFileExists(record.path) ? kNoEntryName : kNoSourceFile | kNoEntryName;
  }
  GetIniStringEx(kIdentitySection, "DSEntryPoint", record.entry, sizeof record.entry, s.productIni, kExpandFlags);
  if (!record.entry[0]) LoadString(s.self, kDefaultEntryString, record.entry, sizeof record.entry);
  if (record.entry[0]) record.result &= static_cast<WORD>(~kNoEntryName);
}

bool LoadRealSource() {
  ShimState& s = State();
  if (s.realEntry) {
    ++s.loadCount;
    return true;
  }
  LocateRecord record{};
  LocateSource(record);
  if (record.result != 0) {
    Trace().Line("Data source not located (0x%02X)", record.result);
    return false;
  }
  HMODULE module;
  DSENTRYPROC entry = LoadEntry(record.path, record.entry, &module);
  if (!entry) {
    Trace().Line("Data source %s with entry %s not loaded", record.path, record.entry);
    return false;
  }
  s.realModule = module;
  s.realEntry = entry;
  CopyStringN(s.realEntryName, record.entry, sizeof s.realEntryName);
  s.loadCount = 1;
  Trace().Line("Data source %s loaded", record.path);
  return true;
}

void UnloadRealSource() {
  ShimState& s = State();
  if (s.loadCount <= 0) return;
  if (--s.loadCount > 0 || !s.realModule) return;
  s.realEntry = nullptr;
  FreeLibrary(s.realModule);
  s.realModule = HMODULE();
  Trace().Line("Data source unloaded");
}

bool AskSourceIdentity(const char* path, const char* entry_name, TW_IDENTITY& identity) {
  HMODULE module;
  DSENTRYPROC entry = LoadEntry(path, entry_name, &module);
  if (!entry) return false;
  TW_IDENTITY answer{};
  TW_UINT16 rc = GuardedEntryCall(entry, entry_name, nullptr, DG_CONTROL, DAT_IDENTITY, MSG_GET, &answer);
  FreeLibrary(module);
  if (rc != TWRC_SUCCESS) return false;
  identity = answer;
  return true;
}

}  // namespace twainshim
