// System-wide settings the suite asks for. There is no screen: the desktop is
// the 1024 x 768 screen of GetSystemMetrics, with a task bar 28 pixels high
// along its bottom edge, so the work area is what lies above it.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

inline constexpr UINT SPI_GETWORKAREA = 0x0030;
inline constexpr UINT SPI_GETHIGHCONTRAST = 0x0042;

// SPI_GETHIGHCONTRAST's record; cbSize set by the caller.
struct HIGHCONTRAST {
  UINT cbSize;
  DWORD dwFlags;
  LPSTR lpszDefaultScheme;
};
inline constexpr DWORD HCF_HIGHCONTRASTON = 0x00000001;
inline constexpr DWORD HCF_AVAILABLE = 0x00000002;

// SPI_GETWORKAREA writes a RECT at `value`: the screen less the task bar and
// the edges application bars reserve (platform/shell/app_bar.h).
// SPI_GETHIGHCONTRAST fills the HIGHCONTRAST at `value` from the root's
// setting (lumaro::user::SetHighContrast); no scheme name. Other actions
// fail (FALSE with ERROR_INVALID_PARAMETER).
PLATFORM_API BOOL SystemParametersInfo(UINT action, UINT param, LPVOID value, UINT win_ini);
