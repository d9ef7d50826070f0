// The product tour from the product disc and the media tour from the
// program directory. Both leave a player that is already running alone and
// quote the program's path, so that a folder with blanks stays one argument.
#include <cstring>
#include <string>

#include "foundation/modelbase/modelbase.h"
#include "props/propdeck/entry/entry_points.h"
#include "props/propdeck/entry/tour_language.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/propdeck_module.h"
#include "uikit/alertbox/alertbox.h"

namespace propdeck {
namespace {

constexpr char kTourTitle[] = "tourplay";
constexpr char kMediaTitle[] = "mediaplay";
constexpr char kSetupName[] = "setup.exe";
constexpr SHORT kAutorunPathSize = 261;
constexpr SHORT kProgramDirSize = 260;
constexpr DWORD kInsertDiscStyle = 0x80110000;
constexpr LONG kInsertDiscLine = 976;

std::string RegistryValue(SHORT section, const char* name, SHORT size) {
  std::string value(static_cast<std::size_t>(size) + 1, '\0');
  if (GetRegString(section, 0, name, value.data(), size) <= 0) return "";
  return value.c_str();
}

bool StartQuoted(const std::string& program) {
  std::string line = "\"" + program + "\"";
  STARTUPINFO startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0 /* normal priority */, nullptr, nullptr,
                     &startup, &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

enum class Disc { kThere, kMissing, kUnreadable };

Disc ProbeDisc(const std::string& path) {
  HANDLE file = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           HANDLE{});
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return Disc::kThere;
  }
  DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_NOT_READY) return Disc::kMissing;
  return Disc::kUnreadable;
}

enum class Wait { kThere, kCancelled, kFailed };

// Asks for the disc while it is missing. OK records that the setup need not
// run from it and looks again. A box that cannot be shown answers at once
// with an error: that ends the wait instead of asking for ever.
Wait WaitForDisc(const std::string& path) {
  for (;;) {
    Disc disc = ProbeDisc(path);
    if (disc == Disc::kThere) return Wait::kThere;
    if (disc == Disc::kUnreadable) return Wait::kFailed;
    int answer = VorneMessageBoxEx(HWND{}, kInsertDiscStyle, 0, 0, ResourceModule(), nullptr,
                                   MAKEINTRESOURCE(kInsertDiscCaption), MB_OKCANCEL, "qxlprop", kInsertDiscLine);
    if (answer == IDCANCEL) return Wait::kCancelled;
    if (answer == IDOK) SetRegString(kRegInstall, 0, "RunPlumo", "FALSE");
    if (answer < 0) return Wait::kFailed;
  }
}

}  // namespace
}  // namespace propdeck

using namespace propdeck;

int WINAPI PROP_ProductTour(WPARAM, LPARAM) {
  if (FindWindow(nullptr, kTourTitle)) return 1;
  std::string path = RegistryValue(kRegInstall, "AutorunPath", kAutorunPathSize);
  // The disc's folder is the path up to its last backslash; a path too short
  // to hold the setup's name, or without a folder, names no disc.
  std::size_t slash = path.find_last_of('\\');
  if (path.size() < std::strlen(kSetupName) || slash == std::string::npos) return 0;
  switch (WaitForDisc(path)) {
    case Wait::kThere: break;
    case Wait::kCancelled: return 1;
    case Wait::kFailed: return 0;
  }
  std::string folder = path.substr(0, slash + 1);
  SetCurrentDirectory(folder.c_str());
  return StartQuoted(folder + "Install\\Tour\\" + TourLanguageFolder() + "\\tourplay.exe") ? 1 : 0;
}

int WINAPI PROP_StartMediaTour(WPARAM, LPARAM) {
  if (FindWindow(nullptr, kMediaTitle)) return 1;
  std::string folder = RegistryValue(kRegEnv, "ProgramDir", kProgramDirSize);
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return StartQuoted(folder + "mediaplay.exe") ? 1 : 0;
}
