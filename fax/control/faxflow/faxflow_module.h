// The library's own module, whose resources its dialogs and texts come from.
#pragma once

#include "platform/windows.h"

namespace faxflow {
HINSTANCE FaxflowInstance();
}  // namespace faxflow
