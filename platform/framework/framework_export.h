/*
 * Marks declarations for export while FRAMEWORK_EXPORTS is defined; otherwise the marker is empty.
 */
#pragma once

#include "platform/base/export.h"

#ifdef FRAMEWORK_EXPORTS
#define FRAMEWORK_API LUMARO_EXPORT
#else
#define FRAMEWORK_API
#endif
