#pragma once

#include "platform/base/export.h"

#ifdef GUIDELINK_EXPORTS
#define GUIDELINK_API LUMARO_EXPORT
#else
#define GUIDELINK_API
#endif
