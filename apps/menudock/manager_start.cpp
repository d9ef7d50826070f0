// Starting homebase with "-a" by its "Winexec" key, and the box on failure.
#include "apps/menudock/manager_start.h"

#include "apps/menudock/resource_ids.h"
#include "devgate/devgate_utils.h"
#include "foundation/modelbase/modelbase.h"
#include "uikit/alertbox/alertbox.h"

namespace menudock {
namespace {

constexpr UINT kLaunchSucceeded = 32;

}  // namespace

UINT StartManager(HINSTANCE instance, int show) {
  UINT result = WinExecByKey("homebase", "-a", static_cast<UINT>(show));
  if (result >= kLaunchSucceeded) return result;
  DWORD code = kStartFailedCode | (result & 0xFFFF);
  VorneMessageBoxEx(nullptr, code, static_cast<DWORD>(GetRegDefaultDevID()), kStartFailedPicture, instance,
                    MAKEINTRESOURCE(kStrUnableToStart), "$ProdFullName$", MB_OK, __FILE__, __LINE__);
  return result;
}

}  // namespace menudock
