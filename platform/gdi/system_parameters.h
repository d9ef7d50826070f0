// System-wide settings the suite asks for. There is no screen: the desktop is
// the 1024 x 768 screen of GetSystemMetrics, with a task bar 28 pixels high
// along its bottom edge, so the work area is what lies above it.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

inline constexpr UINT SPI_GETWORKAREA = 0x0030;

// SPI_GETWORKAREA writes a RECT at `value`; other actions fail (FALSE with
// ERROR_INVALID_PARAMETER).
PLATFORM_API BOOL SystemParametersInfo(UINT action, UINT param, LPVOID value, UINT win_ini);
