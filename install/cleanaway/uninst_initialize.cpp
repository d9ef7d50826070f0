// UninstInitialize: the user's choices, then the suite shut down and taken
// out of the system before the engine removes the program files.
#include "install/cleanaway/cleanaway.h"
#include "install/cleanaway/install_directory.h"
#include "install/cleanaway/options_dialog.h"
#include "install/cleanaway/orphan_files.h"
#include "install/cleanaway/personal_data.h"
#include "install/cleanaway/system_removal.h"
#include "install/cleanaway/uninst_log.h"
#include "install/cleanaway/uninst_state.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/message_box.h"
#include "platform/services/winsvc.h"

namespace cleanaway {

// Stores the dialog's choices and the system flags in the shared UninstState, then runs the
// removal steps in a fixed order. A dialog not closed with OK gives -1 before this function
// changes the state or logs a line. Every other path gives 0, including a service manager that
// cannot be opened and an exception caught by the exported wrapper.
LONG RunUninstInitialize(DWORD value1, DWORD value2, LPCSTR text) {
  CUninstOptionsDialog options;
  if (options.DoModal() != IDOK) return -1;
  UninstState& s = State();
  s.remove_docs = options.remove_docs;
  s.remove_faxes = options.remove_faxes;
  s.remove_cover_pages = options.remove_cover_pages;
  s.remove_phone_book = options.remove_phone_book;

  // Has to precede the tests of nt and nt5; if the version query fails, both flags keep their
  // earlier values.
  CheckVersion(s);
  if (s.nt) {
    s.sc_manager = OpenSCManager(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    // Leaves before the log banner and before any removal step.
    if (!s.sc_manager) return 0;
  }
  WriteUninstLog("******************************************************");
  WriteUninstLog("UNINSTALLING VELORIA");
  WriteUninstLog("******************************************************\n");
  WriteUninstLog("Entering UninstInitialize(), deletion dialog done.");
  SetUpInstallDir(value1, value2, text);

  ShutDownMainProgram();
  ReadProductNames();
  KeepOrRemovePersonalData();
  UninstallDrivers();
  CloseSuitePrograms();
  if (s.nt5) RemoveDevice("Image", "Lumaro Series A");
  RemoveDevice("Dot4", "QX Lumaro Series A");
  WriteUninstLog("Entering UninstDOT4()");
  DeleteAllOrphanFiles();

  // Windows will not remove a directory that is a process's current one, so the process moves to
  // the Windows directory.
  SetCurrentDirectory(WindowsDir().c_str());
  WriteUninstLog("Exiting UninstInitialize()");
  return 0;
}

}  // namespace cleanaway

LONG WINAPI UninstInitialize(DWORD value1, DWORD value2, LPCSTR text) {
  try {
    return cleanaway::RunUninstInitialize(value1, value2, text);
  } catch (...) {
    return 0;  // nothing crosses into the engine
  }
}
