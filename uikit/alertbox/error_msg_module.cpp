// alertbox's resource module, by the product INI key "ErrorMsg".
#include "foundation/modelbase/modelbase.h"
#include "uikit/alertbox/alertbox_module.h"

namespace alertbox {

HMODULE LoadErrorMsgModule(HMODULE own) {
  // As the suite's companion modules are found, without the common utilities
  // alertbox does not carry: the key's companion path, loaded by full path.
  ProdModuleFileInfo info{};
  if (!GetProdModuleFileInfo(own, "ErrorMsg", &info) || !info.bCompanion || !info.szCompanionPath[0]) return own;
  HMODULE companion = LoadLibrary(info.szCompanionPath);
  return companion ? companion : own;
}

}  // namespace alertbox
