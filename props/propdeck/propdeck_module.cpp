// propdeck's module handles, and the library's start in a process.
#include "props/propdeck/propdeck_module.h"

namespace propdeck {
namespace {
HMODULE g_own = nullptr;
HMODULE g_resources = nullptr;
}  // namespace

HMODULE OwnModule() { return g_own; }
void SetOwnModule(HMODULE module) { g_own = module; }
HMODULE ResourceModule() { return g_resources ? g_resources : g_own; }
void SetResourceModule(HMODULE module) { g_resources = module; }

}  // namespace propdeck
