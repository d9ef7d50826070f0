#include "apps/inkorder/web_access.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "platform/windows.h"

namespace inkorder {
namespace {

constexpr const char* kBrowserKey = "SOFTWARE\\Classes\\HTTP\\shell\\open\\command";
constexpr const char* kOnlineServiceKey = "SOFTWARE\\America Online\\AOL\\CurrentVersion";
constexpr DWORD kValueRoom = 260;
constexpr WORD kUsEnglish = 0x0409;  // primary language 9, sublanguage 1

// A text value of HKLM, empty when the key or value is missing.
std::string MachineText(const char* path, const char* name) {
  HKEY key;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return "";
  char value[kValueRoom + 1] = "";
  DWORD size = kValueRoom;
  DWORD type = 0;
  const LONG read = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (read != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return "";
  value[size < kValueRoom ? size : kValueRoom] = '\0';
  return value;
}

bool UserExeIsUsEnglish() {
  char system[MAX_PATH] = "";
  GetSystemDirectory(system, sizeof system);
  const std::string user_exe = std::string(system) + "\\user.exe";
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSize(user_exe.c_str(), &handle);
  if (size == 0) return false;
  std::vector<unsigned char> block(size);
  if (!GetFileVersionInfo(user_exe.c_str(), handle, size, block.data())) return false;
  void* translation = nullptr;
  UINT length = 0;
  if (!VerQueryValue(block.data(), "\\VarFileInfo\\Translation", &translation, &length) || length < 4) return false;
  WORD language = 0;
  std::memcpy(&language, translation, 2);  // language first, then the code page
  return language == kUsEnglish;
}

bool LocaleIsUsEnglish() {
  char abbreviation[16] = "";
  if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, abbreviation, sizeof abbreviation) <= 0) return false;
  std::string lower = abbreviation;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.rfind("enu", 0) == 0;
}

}  // namespace

unsigned WebAccess() {
  unsigned bits = 0;
  if (!MachineText(kBrowserKey, nullptr).empty()) bits |= kAccessBrowser;
  if (!OnlineServiceFolder().empty()) bits |= kAccessOnlineService;
  return bits;
}

std::string OnlineServiceFolder() { return MachineText(kOnlineServiceKey, "AppPath"); }

bool UsEnglishSystem() { return UserExeIsUsEnglish() && LocaleIsUsEnglish(); }

}  // namespace inkorder
