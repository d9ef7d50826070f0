// The property-sheet library's settings entries for the send-fax tests,
// staged as "sfpages.dll": each writes the window and the client it was
// called with into "C:\sfpages.ini" (section [the entry's name]).
#include <cstdio>

#include "platform/kernel/module_definition.h"
#include "platform/windows.h"

namespace {

void Record(const char* entry, HWND window, DWORD client) {
  char number[32];
  std::snprintf(number, sizeof number, "%lu", static_cast<unsigned long>(window.Value()));
  WritePrivateProfileString(entry, "window", number, "C:\\sfpages.ini");
  std::snprintf(number, sizeof number, "%lu", static_cast<unsigned long>(client));
  WritePrivateProfileString(entry, "client", number, "C:\\sfpages.ini");
}

LONG SendSettings(HWND window, DWORD client) {
  Record("PROP_SendFaxSettings", window, client);
  return 1;
}
LONG ReceiveSettings(HWND window, DWORD client) {
  Record("PROP_ReceiveFaxSettings", window, client);
  return 1;
}

const lumaro::ModuleExport kExports[] = {
    {"PROP_SendFaxSettings", 1, LUMARO_EXPORT_ADDRESS(SendSettings)},
    {"PROP_ReceiveFaxSettings", 2, LUMARO_EXPORT_ADDRESS(ReceiveSettings)},
};

}  // namespace

LUMARO_DEFINE_MODULE(sfpages, "sfpages.dll", nullptr, kExports)
