// The library's shared state and the version check of each export.
#include "install/cleanaway/uninst_state.h"

#include "platform/kernel/os_version.h"
#include "platform/kernel/paths.h"

namespace cleanaway {

UninstState& State() {
  static UninstState state;  // lives as long as the library
  return state;
}

void CheckVersion(UninstState& state) {
  OSVERSIONINFO info{};
  info.dwOSVersionInfoSize = sizeof info;
  if (!GetVersionEx(&info)) return;
  state.nt = info.dwPlatformId == VER_PLATFORM_WIN32_NT;
  state.nt5 = state.nt && info.dwMajorVersion == 5;
  state.minor_version = info.dwMinorVersion;
}

std::string WindowsDir() {
  char buffer[MAX_PATH] = {};
  GetWindowsDirectory(buffer, sizeof buffer);
  return buffer;
}

std::string SystemDir() {
  char buffer[MAX_PATH] = {};
  GetSystemDirectory(buffer, sizeof buffer);
  return buffer;
}

}  // namespace cleanaway
