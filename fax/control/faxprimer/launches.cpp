#include "fax/control/faxprimer/launches.h"

#include <string>

#include "fax/control/faxprimer/resource_ids.h"
#include "foundation/modelbase/modelbase.h"
#include "uikit/alertbox/alertbox.h"

namespace faxprimer {
namespace {

constexpr DWORD kReinsertCdCode = 0x80110000;

bool Start(const std::string& command_line, const char* directory) {
  STARTUPINFO startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::string line = command_line;
  if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0 /* normal priority */, nullptr, directory,
                     &startup, &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

std::string InstallValue(const char* name, SHORT size) {
  std::string value(static_cast<std::size_t>(size) + 1, '\0');
  if (GetRegString(kRegInstall, 0, name, value.data(), size) <= 0) return "";
  return value.c_str();
}

bool ProductCdWanted() {
  std::string source = InstallValue("InstallSource", 260);
  std::string run = InstallValue("RunPlumo", 260);
  return (source.empty() || source == "plumo") && (run.empty() || run == "TRUE");
}

enum class Probe { kFound, kMissing, kOtherError };

Probe ProbeFile(const std::string& path) {
  HANDLE file = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           HANDLE{});
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return Probe::kFound;
  }
  DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_NOT_READY)
    return Probe::kMissing;
  return Probe::kOtherError;
}

// The directory of the setup program: up to its last separator. A path
// without one leaves the current directory as it is.
std::string DirectoryOf(const std::string& path) {
  std::size_t at = path.find_last_of("\\/");
  if (at == std::string::npos) return "";
  return at == 2 && path[1] == ':' ? path.substr(0, 3) : path.substr(0, at);
}

}  // namespace

void ShowInNotepad(const char* path) {
  char windows[MAX_PATH] = "";
  GetWindowsDirectory(windows, sizeof windows);
  // Quoted, so that a path with blanks stays one argument.
  Start(std::string("notepad.exe \"") + path + "\"", windows);
}

void RunProductCd(HMODULE resources) {
  if (!ProductCdWanted()) return;
  std::string path = InstallValue("AutorunPath", 261);
  bool asked = false;
  for (;;) {
    Probe probe = ProbeFile(path);
    if (probe == Probe::kOtherError) return;
    if (probe == Probe::kFound) break;
    asked = true;
    int answer = VorneMessageBoxEx(HWND{}, kReinsertCdCode, 0, 0, resources, MAKEINTRESOURCE(kStrReinsertCd),
                                   MAKEINTRESOURCE(kStrReinsertCdCaption), MB_OKCANCEL, "finish", 179);
    if (answer == IDOK) {
      SetRegString(kRegInstall, 0, "RunPlumo", "FALSE");
      return;
    }
    // A box that cannot be shown answers at once: stop, as for any other
    // open error, instead of asking for ever.
    if (answer == kMsgErrorNotCreated || answer == kMsgErrorModalLoop) return;
  }
  SetRegString(kRegInstall, 0, "RunPlumo", "FALSE");
  // A setup found only after the question is not started.
  if (asked) return;
  std::string directory = DirectoryOf(path);
  if (!directory.empty()) SetCurrentDirectory(directory.c_str());
  if (Start("\"" + path + "\"", directory.empty() ? nullptr : directory.c_str()))
    SetRegString(kRegInstall, 0, "RunPlumo", "FALSE");
}

}  // namespace faxprimer
