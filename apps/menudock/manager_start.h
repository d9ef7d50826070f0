// The manager entry's one step: homebase started by key with "-a", which
// brings its auto-prompt window up on demand, and the box when it cannot be.
#pragma once

#include "platform/windows.h"

namespace menudock {

// The launch result (above 31 is success). On failure the suite box is
// shown, with `instance`'s text, before it returns.
UINT StartManager(HINSTANCE instance, int show);

}  // namespace menudock
