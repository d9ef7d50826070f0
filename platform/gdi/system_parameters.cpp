/*
 * Answers two queries by writing into the caller's buffer, and turns any other action, a null
 * buffer or a wrong record size into one and the same error.
 */
#include "platform/gdi/system_parameters.h"

#include "platform/kernel/error.h"
#include "platform/shell/app_bar.h"
#include "platform/user/system_settings.h"

BOOL SystemParametersInfo(UINT action, UINT, LPVOID value, UINT) {
  if (value && action == SPI_GETWORKAREA) {
    *static_cast<RECT*>(value) = lumaro::shell::AppBarWorkArea();
    return TRUE;
  }
  // The size is compared before any other field is touched.
  if (value && action == SPI_GETHIGHCONTRAST && static_cast<HIGHCONTRAST*>(value)->cbSize == sizeof(HIGHCONTRAST)) {
    auto* hc = static_cast<HIGHCONTRAST*>(value);
    hc->dwFlags = HCF_AVAILABLE | (lumaro::user::HighContrastOn() ? HCF_HIGHCONTRASTON : 0);
    hc->lpszDefaultScheme = nullptr;
    return TRUE;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}
