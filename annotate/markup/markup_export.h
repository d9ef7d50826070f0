/*
 * Marks markup's exported names while MARKUP_EXPORTS is defined, and is empty otherwise.
 */
#pragma once

#include "platform/base/export.h"

#ifdef MARKUP_EXPORTS
#define MARKUP_API LUMARO_EXPORT
#else
#define MARKUP_API
#endif
