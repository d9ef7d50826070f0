// Export switch of the printer object library.
#pragma once

#include "platform/base/export.h"

#ifdef PRINTCORE_EXPORTS
#define PRINTCORE_API LUMARO_EXPORT
#else
#define PRINTCORE_API
#endif
