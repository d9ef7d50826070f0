// Starting programs by their key in the product INI's section "Winexec",
// with an optional debugger of section "Debug Winexec". The command line is
// a Windows command line: the system splits it into the program's arguments
// itself and never hands it to a shell.
#include <cstring>
#include <string>

#include "devgate/devgate_utils.h"
#include "devgate/frame/frame_product_ini.h"
#include "foundation/modelbase/modelbase.h"

namespace {

constexpr int kValueSize = 512;

std::string IniText(LPCSTR section, LPCSTR key, const std::string& ini) {
  char value[kValueSize] = "";
  GetIniStringEx(section, key, value, sizeof value, ini.c_str(), kNamePathFlags);
  return value;
}

}  // namespace

extern "C" {

BOOL GetProdIniFileName(LPSTR buffer, int size) {
  if (!buffer || size <= 0) return FALSE;
  std::string ini = devgate::ProductIniOfModel(0);
  if (ini.empty() || ini.size() >= static_cast<std::size_t>(size)) {
    buffer[0] = '\0';
    return FALSE;
  }
  std::memcpy(buffer, ini.c_str(), ini.size() + 1);
  return TRUE;
}

BOOL BuildWinexecCmdLine(LPSTR buffer, int size, LPCSTR key, LPCSTR arguments) {
  if (!buffer || size <= 0 || !key) return FALSE;
  char ini_path[MAX_PATH];
  if (!GetProdIniFileName(ini_path, sizeof ini_path)) return FALSE;
  std::string ini = ini_path;
  std::string line;
  if (GetPrivateProfileInt("Debug Winexec", key, 0, ini.c_str()) != 0) {
    std::string debugger = IniText("Debug Winexec", "Debugger", ini);
    if (!debugger.empty() && debugger.size() + 3 < static_cast<std::size_t>(size)) line = "\"" + debugger + "\" ";
  }
  std::string program = IniText("Winexec", key, ini);
  if (program.empty()) return FALSE;
  if (program[0] == '*') {
    char system[MAX_PATH] = "";
    GetSystemDirectory(system, sizeof system);
    program = system + program.substr(1);
    if (program.size() >= MAX_PATH) return FALSE;
  }
  line += "\"" + program + "\"  " + (arguments ? arguments : "");
  if (line.size() >= static_cast<std::size_t>(size)) return FALSE;
  std::memcpy(buffer, line.c_str(), line.size() + 1);
  return TRUE;
}

UINT WinExecByKey(LPCSTR key, LPCSTR arguments, UINT show) {
  constexpr int kLauncherLine = 520;
  constexpr UINT kNoCommandLine = 3;
  char line[kLauncherLine];
  if (!BuildWinexecCmdLine(line, sizeof line, key, arguments)) return kNoCommandLine;
  return WinExec(line, show);
}

}  // extern "C"
