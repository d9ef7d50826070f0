// The driver-signing notice: dialog 105, which tells the user to choose
// "Continue Anyway" when the system warns about the driver during the setup.
#pragma once

#include "platform/windows.h"

namespace errlaunch {

// Runs the notice modally from `module`'s resources; answers how it ended
// (Next, or the close box as Cancel), -1 when it could not be shown.
INT_PTR RunDriverNotice(HINSTANCE module);

}  // namespace errlaunch
