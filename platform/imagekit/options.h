// The kit's process-wide settings: load and save options, the status
// callback and the display mode.
#pragma once

#include "platform/imagekit/imagekit.h"

namespace lumaro::kit {

int LoadPage();
int SavePage();

}  // namespace lumaro::kit
