// The Windows interfaces of the platform layer, in one include for the suite's code.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
