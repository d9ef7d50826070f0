// Deletion at the next system start, and the probe file that asks for it.
#include <string>

#include "install/cleanaway/cleanup_steps.h"
#include "install/cleanaway/uninst_log.h"
#include "install/cleanaway/uninst_state.h"
#include "install/cleanaway/wininit_rename.h"
#include "platform/kernel/error.h"
#include "platform/kernel/file_copy.h"
#include "platform/kernel/files.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/paths.h"

namespace cleanaway {

// Schedules a file for deletion at the next system start, and creates a small file that is
// scheduled the same way. On NT the path goes to MoveFileEx; elsewhere MarkInWininit takes it.
// Both functions return nothing, so the uninstall log is where a failure shows.
void MarkForDeletionAtReboot(const std::string& path) {
  if (!State().nt) {
    MarkInWininit(path);
    return;
  }
  if (MoveFileEx(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)) {
    WriteUninstLog(Format("Marked (%s) for deletion - NT", path.c_str()));
  } else {
    // Read before the two log calls, since calls made while logging can replace the thread's last
    // error.
    const DWORD error = GetLastError();
    WriteUninstLog(Format("Unable to mark (%s) for deletion", path.c_str()));
    WriteUninstError("Error marking reboot file", error);
  }
}

void WriteRebootProbe() {
  const std::string path = SystemDir() + "\\qxlqqq05.xyz";
  HANDLE file = CreateFile(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  // CreateFile reports failure with INVALID_HANDLE_VALUE, not null, so a null test would miss it.
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    WriteUninstLog(Format("Unable to created file: (%s)", path.c_str()));
    WriteUninstError("Error creating reboot file", error);
  } else {
    WriteUninstLog(Format("Created file: (%s)", path.c_str()));
    DWORD written = 0;
    if (!WriteFile(file, "test", 4, &written, nullptr) || written != 4) {
      const DWORD error = GetLastError();
      WriteUninstLog(Format("Unable to write to file: (%s)", path.c_str()));
      WriteUninstError("Error writing to reboot file", error);
    }
    if (!CloseHandle(file)) {
      const DWORD error = GetLastError();
      WriteUninstLog(Format("Unable to close file: (%s)", path.c_str()));
      WriteUninstError("Error closing reboot file", error);
    }
  }
  // Reached from both branches and after the handle is given up, so the path is marked whatever
  // the steps above logged.
  MarkForDeletionAtReboot(path);
}

}  // namespace cleanaway
