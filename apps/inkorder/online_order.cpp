#include "apps/inkorder/online_order.h"

#include "platform/kernel/processes.h"

namespace inkorder {

bool OpenInBrowser(HWND owner, const std::string& address) {
  HINSTANCE result = ShellExecute(owner, "Open", address.c_str(), nullptr, nullptr, SW_RESTORE);
  // Every answer up to 32 is one of the shell's errors, not only 0.
  return result.Value() > 32;
}

bool OpenInOnlineService(const std::string& folder, const std::string& address) {
  std::string line = "\"" + folder + "\\aol.exe\" -u" + address;
  STARTUPINFO startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0 /* normal priority */, nullptr, folder.c_str(),
                     &startup, &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

void ShowOrderFailure(HWND owner, HINSTANCE module, int title_id, const std::string& address) {
  char format[256] = "";
  LoadString(module, static_cast<UINT>(title_id), format, sizeof format);
  std::string title = format;
  // The address is put in place as text: it is never read as a format.
  if (std::size_t at = title.find("%s"); at != std::string::npos) title.replace(at, 2, address);
  MessageBox(owner, "", title.c_str(), MB_OK);
}

}  // namespace inkorder
