// UninstUnInitialize: after the engine's own removal, the directories and
// registry entries go, the kept data comes back and what is still in use is
// deleted at the next start.
#include "install/cleanaway/cleanaway.h"
#include "install/cleanaway/cleanup_steps.h"
#include "install/cleanaway/install_directory.h"
#include "install/cleanaway/personal_data.h"
#include "install/cleanaway/system_removal.h"
#include "install/cleanaway/uninst_log.h"
#include "install/cleanaway/uninst_state.h"
#include "platform/shell/registry_tree_calls.h"

namespace cleanaway {

LONG RunUninstUnInitialize(DWORD value1, DWORD value2, LPCSTR text) {
  UninstState& s = State();
  WriteUninstLog("Entering UninstUnInitialize()");
  CheckVersion(s);
  SetUpInstallDir(value1, value2, text);
  SHDeleteKey(HKEY_LOCAL_MACHINE, "Software\\Corvatek\\PrntrInstall");
  RemoveProductDirectories();
  CleanRegistry();
  ReturnKeptData();
  RunNetSpooler("start");
  WriteUninstLog("About to mark blockmem.dll for deletion");
  if (!s.nt) MarkForDeletionAtReboot(SystemDir() + "\\blockmem.dll");
  WriteRebootProbe();
  WriteUninstLog("Exiting UninstUnInitialize()");
  return 0;
}

}  // namespace cleanaway

LONG WINAPI UninstUnInitialize(DWORD value1, DWORD value2, LPCSTR text) {
  try {
    return cleanaway::RunUninstUnInitialize(value1, value2, text);
  } catch (...) {
    return 0;
  }
}
