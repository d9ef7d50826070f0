// alertbox's resource module, by the product INI key "ErrorMsg".
#include "foundation/suitecommon/suitecommon.h"
#include "uikit/alertbox/alertbox_module.h"

namespace alertbox {

// The key's companion, loaded from its own directory for the life of the
// process, or alertbox's own module.
HMODULE LoadErrorMsgModule(HMODULE own) { return LoadProdModule(own, "ErrorMsg", 0); }

}  // namespace alertbox
