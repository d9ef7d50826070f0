#pragma once

#include "platform/base/export.h"

#ifdef ALERTBOX_EXPORTS
#define ALERTBOX_API LUMARO_EXPORT
#else
#define ALERTBOX_API
#endif
