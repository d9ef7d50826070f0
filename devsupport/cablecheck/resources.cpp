#include "devsupport/cablecheck/resources.h"

#include "foundation/modelbase/modelbase.h"

namespace cablecheck {
namespace {

struct Handles {
  HMODULE own;
  HMODULE resources;
};

// Set once at attach; function-local, since a module linked at start-up is
// attached before its other static objects are made.
Handles& State() {
  static Handles handles{};
  return handles;
}

}  // namespace

void LoadResourceModule(HMODULE own) {
  State().own = own;
  State().resources = own;
  // The companion path of the key, as the common utilities find product
  // modules; cablecheck carries none of them, so it loads the path itself.
  ProdModuleFileInfo info{};
  if (!GetProdModuleFileInfo(own, "TestIO", &info) || !info.bCompanion || !info.szCompanionPath[0]) return;
  if (HMODULE companion = LoadLibrary(info.szCompanionPath)) State().resources = companion;
}

HMODULE OwnModule() { return State().own; }
HMODULE ResourceModule() { return State().resources ? State().resources : State().own; }

std::string ResourceString(UINT id) {
  char text[2048] = "";
  int n = LoadString(ResourceModule(), id, text, sizeof text);
  return std::string(text, n > 0 ? static_cast<std::size_t>(n) : 0);
}

}  // namespace cablecheck
