// DisableThreadLibraryCalls: the module loader calls entry points only for
// process attach and detach, so there are no thread notifications to stop.
#include "platform/kernel/error.h"
#include "platform/kernel/modules.h"

BOOL DisableThreadLibraryCalls(HMODULE module) {
  if (!module) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
