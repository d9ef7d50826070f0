// The fax library of the preview tests, staged as "faxctrl_recorder.dll":
// its "QXFCFaxPreviewDone" writes what it was called with, one line of
// job, status, reserved word and path, into C:\FAXCTRL.TXT.
#include <cstdio>
#include <string>

#include "platform/kernel/module_definition.h"
#include "platform/windows.h"

namespace {

int FaxPreviewDone(DWORD job, WORD pages, DWORD reserved, LPSTR path) {
  char line[400];
  const int n = std::snprintf(line, sizeof line, "%lu %u %lu %s\n", static_cast<unsigned long>(job),
                              static_cast<unsigned>(pages), static_cast<unsigned long>(reserved), path ? path : "");
  HANDLE file = CreateFile("C:\\FAXCTRL.TXT", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  DWORD written = 0;
  WriteFile(file, line, static_cast<DWORD>(n), &written, nullptr);
  CloseHandle(file);
  return 0;
}

const lumaro::ModuleExport kExports[] = {
    {"QXFCFaxPreviewDone", 1, LUMARO_EXPORT_ADDRESS(FaxPreviewDone)},
};

}  // namespace

LUMARO_DEFINE_MODULE(faxctrl_recorder, "faxctrl_recorder.dll", nullptr, kExports)
