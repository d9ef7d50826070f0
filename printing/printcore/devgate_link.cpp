#include "printing/printcore/devgate_link.h"

#include "printing/common/cs_library.h"

namespace printcore_internal {
namespace {

template <typename F>
bool Bind(HMODULE module, const char* name, F& place) {
  CSProc proc = nullptr;
  if (CSGetProcAddress(module, name, &proc) != 0 || proc == nullptr) return false;
  place = reinterpret_cast<F>(proc);
  return true;
}

}  // namespace

bool DevgateLink::Load() {
  if (module != nullptr) return true;
  HMODULE loaded = nullptr;
  if (CSLoadLibrary(u"devgate.dll", &loaded) != 0 || loaded == nullptr) return false;
  module = loaded;
  bool all = Bind(module, "vdiRegisterClient", registerClient) && Bind(module, "vdiUnregisterClient", unregisterClient) &&
             Bind(module, "vdiDevConnectPortID", connectPortID) && Bind(module, "vdiGetClientInfo", getClientInfo) &&
             Bind(module, "vdiDevCancelTasks", cancelTasks) && Bind(module, "vdiPMLRegister", pmlRegister) &&
             Bind(module, "vdiPMLUnRegister", pmlUnRegister) &&
             Bind(module, "vdiPMLGetObjectValue", pmlGetObjectValue) &&
             Bind(module, "vdiPMLSetObjectValue", pmlSetObjectValue) && Bind(module, "vdiPMLReadTrap", pmlReadTrap) &&
             Bind(module, "vdiPMLEnableNotification", pmlEnableNotification) &&
             Bind(module, "vdiPMLDisableNotification", pmlDisableNotification) &&
             Bind(module, "vdiPMLDecodePenIDStr", pmlDecodePenIDStr);
  if (!all) Unload();
  return all;
}

void DevgateLink::Unload() {
  // The entries are only called while the module is held.
  if (module != nullptr) CSFreeLibrary(module);
  module = nullptr;
}

}  // namespace printcore_internal
