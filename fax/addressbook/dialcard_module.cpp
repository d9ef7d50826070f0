// dialcard's module handles.
#include "fax/addressbook/dialcard_module.h"

namespace dialcard {
namespace {
// Holds the process-wide module handles; resources fall back to the library's own handle, so
// setting a null resource module restores that default.
HMODULE g_own = nullptr;
HMODULE g_resources = nullptr;
}  // namespace

HMODULE OwnModule() { return g_own; }
HMODULE ResourceModule() { return g_resources ? g_resources : g_own; }
void SetResourceModule(HMODULE module) { g_resources = module; }
void SetOwnModule(HMODULE module) { g_own = module; }

}  // namespace dialcard
