// The common code's resource module, one per carrier.
#include "foundation/suitecommon/res_module.h"

namespace suitecommon {
namespace {

HMODULE& Module() {
  static HMODULE module{};
  return module;
}

}  // namespace

void SetResModule(HMODULE module) { Module() = module; }
HMODULE ResModule() { return Module(); }
int FreeProdModule(HMODULE, LPCSTR, HMODULE) { return 0; }

}  // namespace suitecommon
