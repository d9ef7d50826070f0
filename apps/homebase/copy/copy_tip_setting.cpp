// The copy dialog's tip setting in the device INI.
#include "apps/homebase/copy/copy_tip_setting.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace homebase {
namespace {

// Reads and writes one number in the INI file that the device library names for a client. Both
// directions first ask for that file's path and do without it quietly: reading gives 0, writing
// does nothing.
constexpr const char* kSection = "Copy";
constexpr const char* kKey = "CopyNoQualDYK";

bool DeviceIni(VdiClient client, std::string* path) {
  char name[MAX_PATH] = "";
  // An empty name counts as failure too.
  if (!vdiGetDevIniFileName(client, name, sizeof name) || !name[0]) return false;
  *path = name;
  return true;
}

}  // namespace

LONG ReadCopyTipSetting(VdiClient client) {
  std::string ini;
  if (!DeviceIni(client, &ini)) return 0;
  char text[32] = "";
  // The default "-1" makes a missing key end up as 0, like a stored -1.
  GetPrivateProfileString(kSection, kKey, "-1", text, sizeof text, ini.c_str());
  // Only a whole number counts; anything else reads as 0.
  char* end = nullptr;
  // strtol does not reset errno on success, so an old ERANGE would reject a good value.
  errno = 0;
  long value = std::strtol(text, &end, 10);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  if (end == text || !end || *end != '\0' || errno == ERANGE || value < -2147483647L - 1 || value > 2147483647L)
    return 0;
  return value == -1 ? 0 : static_cast<LONG>(value);
}

void WriteCopyTipSetting(VdiClient client, LONG value) {
  std::string ini;
  if (!DeviceIni(client, &ini)) return;
  WritePrivateProfileString(kSection, kKey, std::to_string(value).c_str(), ini.c_str());
}

}  // namespace homebase
