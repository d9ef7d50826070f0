// The shell's names and icons of the Copy To list's programs, and their exclusion.
#include "viewer/docscope/copyto/program_names.h"

#include <cstring>

#include "platform/shell/file_info.h"
#include "viewer/docscope/copyto/program_start.h"

namespace docscope {

std::string ProgramDisplayName(const std::string& program_path) {
  SHFILEINFO info{};
  std::string shell_name;
  if (SHGetFileInfo(program_path.c_str(), 0, &info, sizeof info, SHGFI_DISPLAYNAME))
    shell_name.assign(info.szDisplayName, strnlen(info.szDisplayName, sizeof info.szDisplayName));
  return FormatProgramDisplayName(ProgramVersionName(program_path), shell_name, program_path);
}

HICON ProgramSmallIcon(const std::string& program_path, bool* owned) {
  SHFILEINFO info{};
  if (SHGetFileInfo(program_path.c_str(), 0, &info, sizeof info, SHGFI_ICON | SHGFI_SMALLICON) && info.hIcon) {
    *owned = true;
    return info.hIcon;
  }
  *owned = false;
  return LoadIcon(nullptr, IDI_APPLICATION);
}

bool IsExcludedProgram(const std::string& ini, const std::string& program_path) {
  char value[16] = "";
  GetPrivateProfileString("COPYTO.Exclude", CopyToProgramKey(program_path).c_str(), "", value, sizeof value,
                          ini.c_str());
  return value[0] != '\0';
}

}  // namespace docscope
