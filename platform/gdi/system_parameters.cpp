#include "platform/gdi/system_parameters.h"

#include "platform/gdi/gdi.h"
#include "platform/kernel/error.h"

namespace {
constexpr LONG kTaskBarHeight = 28;
}  // namespace

BOOL SystemParametersInfo(UINT action, UINT, LPVOID value, UINT) {
  if (action != SPI_GETWORKAREA || !value) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *static_cast<RECT*>(value) = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) - kTaskBarHeight};
  return TRUE;
}
