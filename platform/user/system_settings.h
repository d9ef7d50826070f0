// Settings of the whole root that the system parameters answer: high
// contrast, kept in a file below the root so that every process reads the
// same. A change is told to every top-level window as the system does.
#pragma once

#include "platform/base/export.h"

namespace lumaro::user {

PLATFORM_API bool HighContrastOn();
// Test setter: stores the setting, then sends WM_SYSCOLORCHANGE to every
// top-level window of the root when it changed.
PLATFORM_API void SetHighContrast(bool on);

}  // namespace lumaro::user
