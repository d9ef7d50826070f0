// The module the library's dialogs and texts come from: the product's
// module of the key "FaxCtrl", or the library itself (null before attach).
#pragma once

#include "platform/windows.h"

namespace faxflow {
HINSTANCE FaxflowInstance();
}  // namespace faxflow
