// The export mark of the device interface library's functions.
#pragma once

#include "platform/base/export.h"

#ifdef DEVGATE_EXPORTS
#define DEVGATE_API LUMARO_EXPORT
#else
#define DEVGATE_API
#endif
