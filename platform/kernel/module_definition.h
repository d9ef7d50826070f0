// How a module (shared object or program) makes itself known to the module
// loader: its Windows file name, its entry point (called with
// DLL_PROCESS_ATTACH and DLL_PROCESS_DETACH) and its export table, by name
// (decorated names such as "_Name@8" are names of their own) and ordinal.
//
//   static const lumaro::ModuleExport kExports[] = {
//       {"GetIniString", 12, LUMARO_EXPORT_ADDRESS(GetIniString)}, ...};
//   LUMARO_DEFINE_MODULE(modelbase, "modelbase.dll", DllMain, kExports)
//
// The module registers itself when it is loaded (a static object of its own),
// so a module linked at start-up is known as well as one loaded by name.
// A module linked at start-up is attached at that registration; its entry
// point must therefore use only constant-initialised or function-local state.
#pragma once

#include <cstddef>
#include <iterator>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

inline constexpr DWORD DLL_PROCESS_DETACH = 0;
inline constexpr DWORD DLL_PROCESS_ATTACH = 1;

namespace lumaro {

struct ModuleExport {
  const char* name;  // null for an export by ordinal only
  WORD ordinal;      // 0 for an export by name only
  void* address;
};

using ModuleEntryPoint = BOOL (*)(HINSTANCE instance, DWORD reason, LPVOID reserved);

struct ModuleDefinition {
  const char* windows_name;
  ModuleEntryPoint entry;  // may be null
  const ModuleExport* exports;
  std::size_t export_count;
};

// Called by a module's registrar; `anchor` is an address inside the module.
PLATFORM_API void RegisterModule(const ModuleDefinition* definition, const void* anchor);
PLATFORM_API void UnregisterModule(const ModuleDefinition* definition);

}  // namespace lumaro

#define LUMARO_EXPORT_ADDRESS(function) reinterpret_cast<void*>(&function)

#define LUMARO_DEFINE_MODULE(id, windows_name, entry, exports)                                        \
  namespace {                                                                                          \
  const ::lumaro::ModuleDefinition lumaro_module_definition_##id = {windows_name, entry, exports,      \
                                                                    std::size(exports)};               \
  struct LumaroModuleRegistrar_##id {                                                                  \
    LumaroModuleRegistrar_##id() {                                                                     \
      ::lumaro::RegisterModule(&lumaro_module_definition_##id, &lumaro_module_definition_##id);        \
    }                                                                                                  \
    ~LumaroModuleRegistrar_##id() { ::lumaro::UnregisterModule(&lumaro_module_definition_##id); }      \
  } lumaro_module_registrar_##id;                                                                      \
  }
