// The America Online client: its folder from the registry, its version from
// the program's version resource.
#include <cstring>

#include "foundation/modelbase/modelbase.h"
#include "foundation/suitecommon/suitecommon.h"
#include "viewer/mailprobe/mailprobe.h"

namespace {

constexpr const char* kAolKey = "SOFTWARE\\America Online\\AOL\\CurrentVersion";
constexpr DWORD kFolderRoom = 255;
constexpr int kVersionRoom = 80;

BOOL AolVersionIs(const char* version) {
  char path[kFolderRoom + sizeof "\\aol.exe"] = "";
  DWORD size = kFolderRoom;
  if (!GetAolAppPath(path, &size)) return FALSE;
  path[kFolderRoom - 1] = '\0';
  std::strcat(path, "\\aol.exe");
  if (!CheckFileExists(path)) return FALSE;
  char text[kVersionRoom] = "";
  HGLOBAL info = LoadFileVersionInfo(path);
  auto length = static_cast<SHORT>(GetFileVersionString(info, "FileVersion", text, sizeof text));
  FreeFileVersionInfo(info);
  return length > 0 && std::strncmp(text, version, 4) == 0;
}

}  // namespace

BOOL GetAolAppPath(LPSTR buffer, LPDWORD size) {
  if (!buffer || !size) return FALSE;
  HKEY key;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kAolKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return FALSE;
  LONG read = RegQueryValueEx(key, "AppPath", nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer), size);
  RegCloseKey(key);
  return read == ERROR_SUCCESS ? TRUE : FALSE;
}

BOOL IsAol30Installed() { return AolVersionIs("3.00"); }
BOOL IsAol40Installed() { return AolVersionIs("4.00"); }
BOOL IsAol50Installed() { return AolVersionIs("5.00"); }

BOOL IsAolInstalled() { return IsAol30Installed() || IsAol40Installed() || IsAol50Installed(); }
