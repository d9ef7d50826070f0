// LaunchInstaller: the product's setup program from its disc.
#include "printing/ui/drvsheet/printer_install.h"

#include <string>

#include "platform/kernel/drive_types.h"
#include "platform/kernel/files.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/processes.h"

namespace {

constexpr DWORD kNormalPriorityClass = 0x00000020;
constexpr const char* kDiscMark = "A:\\AddPrint\\English\\2000\\drvsheet.dll";
constexpr const char* kSetupPath = "A:\\Install\\LM\\setup.exe";

std::string OnDrive(const char* path, char letter) {
  std::string p = path;
  p[0] = letter;
  return p;
}

bool OpensForReading(const std::string& path) {
  HANDLE file = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, HANDLE{});
  if (file == INVALID_HANDLE_VALUE || !file) return false;
  CloseHandle(file);
  return true;
}

}  // namespace

BOOL LaunchInstaller() {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string drive = std::string(1, letter) + ":";
    if (GetDriveType(drive.c_str()) != DRIVE_CDROM) continue;
    const std::string setup = OnDrive(kSetupPath, letter);
    if (!OpensForReading(OnDrive(kDiscMark, letter)) || !OpensForReading(setup)) continue;
    // The setup program gets the drive as its working directory; the
    // installing process keeps its own.
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    const std::string directory = drive + "\\";
    if (CreateProcess(setup.c_str(), nullptr, nullptr, nullptr, FALSE, kNormalPriorityClass, nullptr,
                      directory.c_str(), &startup, &started)) {
      if (started.hProcess) CloseHandle(started.hProcess);
    }
    return TRUE;
  }
  return TRUE;
}
