// alertbox's resource module, by the product INI key "ErrorMsg".
#include "foundation/modelbase/modelbase.h"
#include "foundation/suitecommon/suitecommon.h"
#include "uikit/alertbox/alertbox_module.h"

namespace alertbox {

HMODULE LoadErrorMsgModule(HMODULE own) {
  // As the common utilities find a companion module (alertbox carries their
  // library loading alone): the key's companion path, loaded from its own
  // directory, for the life of the process.
  ProdModuleFileInfo info{};
  if (!GetProdModuleFileInfo(own, "ErrorMsg", &info) || !info.bCompanion || !info.szCompanionPath[0]) return own;
  HMODULE companion = LoadLibraryInDir(info.szCompanionPath);
  return companion ? companion : own;
}

}  // namespace alertbox
