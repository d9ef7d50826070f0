// Whether an OCR engine can be used, and the default OCR program's registered
// path. Usable: the default program's registered
// path names a readable file; on a Chinese system the Chinese engine is
// installed; on a Korean one WIN.INI names the Korean engine's folder.
#include <string>

#include "scan/scanport/ocr_launch.h"
#include "scan/scanport/scanport.h"

namespace {
constexpr char kReadirisKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Readiris.exe";
}  // namespace

namespace scanport {

bool ReadDefaultOcrProgram(std::string& program) {
  HKEY key{};
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kReadirisKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  char path[MAX_PATH + 1] = "";
  DWORD type = 0, length = MAX_PATH;
  LONG r = RegQueryValueEx(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(path), &length);
  RegCloseKey(key);
  if (r != ERROR_SUCCESS || type != REG_SZ || length > MAX_PATH) return false;
  path[length] = '\0';
  program = path;
  return path[0] != '\0';
}

}  // namespace scanport

namespace {

bool DefaultProgramReadable() {
  std::string path;
  if (!scanport::ReadDefaultOcrProgram(path)) return false;
  HANDLE file = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, HANDLE());
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

}  // namespace

extern "C" LONG ScnIsOcrAvail() {
  LONG available = DefaultProgramReadable() ? 1 : 0;
  if (IsChinese()) available = IsWintoneInstalled() ? 1 : 0;
  if (IsKorean()) {
    char folder[MAX_PATH] = "";
    GetProfileString("armi", "ARMIDIR", "", folder, sizeof folder);
    if (folder[0]) available = 1;
  }
  return available;
}
