/*
 * Marks the library's classes for export while WIDGETLIB_EXPORTS is defined; for everyone else the
 * macro expands to nothing.
 */
#pragma once

#include "platform/base/export.h"

#ifdef WIDGETLIB_EXPORTS
#define WIDGETLIB_API LUMARO_EXPORT
#else
#define WIDGETLIB_API
#endif
