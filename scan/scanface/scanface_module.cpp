// scanface's module handles and texts.
#include "scan/scanface/scanface_module.h"

#include "uikit/widgetlib/macro_string.h"

namespace scanface {
namespace {

// Function-local: a module linked at start-up is attached before its other
// static objects are made.
struct Handles {
  HMODULE own;
  HMODULE resources;
};
Handles& TheHandles() {
  static Handles handles{};
  return handles;
}

constexpr WORD kMacroFlags = 0x3C00;

}  // namespace

HMODULE OwnModule() { return TheHandles().own; }
void SetOwnModule(HMODULE module) { TheHandles().own = module; }
HMODULE ResourceModule() { return TheHandles().resources ? TheHandles().resources : TheHandles().own; }
void SetResourceModule(HMODULE module) { TheHandles().resources = module; }

std::string LoadText(UINT id) {
  CMacroString text;
  if (!text.LoadStringEx(id, 0, kMacroFlags, ResourceModule())) return "";
  return std::string(static_cast<LPCSTR>(text));
}

}  // namespace scanface
