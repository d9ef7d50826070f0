// Whether an OCR engine can be used: the default program's registered
// path names a readable file; on a Chinese system the Chinese engine is
// installed; on a Korean one WIN.INI names the Korean engine's folder.
#include "scan/scanport/scanport.h"

namespace {

constexpr char kReadirisKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Readiris.exe";

bool DefaultProgramReadable() {
  HKEY key{};
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kReadirisKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  char path[MAX_PATH + 1] = "";
  DWORD type = 0, length = MAX_PATH;
  LONG r = RegQueryValueEx(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(path), &length);
  RegCloseKey(key);
  if (r != ERROR_SUCCESS || type != REG_SZ || length > MAX_PATH) return false;
  path[length] = '\0';
  if (!path[0]) return false;
  HANDLE file = CreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, HANDLE());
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
