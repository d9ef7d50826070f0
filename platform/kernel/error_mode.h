// The process's error mode. There is no screen, so no box is ever shown; the
// mode is kept so that code that switches it and restores it sees its values.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

inline constexpr UINT SEM_FAILCRITICALERRORS = 0x0001;
inline constexpr UINT SEM_NOGPFAULTERRORBOX = 0x0002;
inline constexpr UINT SEM_NOALIGNMENTFAULTEXCEPT = 0x0004;
inline constexpr UINT SEM_NOOPENFILEERRORBOX = 0x8000;

// Sets the mode and answers the previous one.
PLATFORM_API UINT SetErrorMode(UINT mode);
