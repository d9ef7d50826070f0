// The exported helpers: the installed language, the Chinese OCR engine's
// presence, dispatching pending messages, removing a global atom.
#include <cstring>
#include <strings.h>

#include "scan/scanport/scanport.h"

namespace scanport {
namespace {

constexpr char kEnvKey[] = "SOFTWARE\\Corvatek\\Lumaro Series C\\Env";
constexpr char kWintoneKey[] = "SOFTWARE\\Tsinghua Wintone\\TH-OCR\\7.50";
// The language is a code of three letters: a longer value is no language.
constexpr DWORD kLanguageSize = 4;
constexpr DWORD kWintonePathSize = 256;

// A text value of at most `size` bytes of an HKLM key, read into a buffer
// of size + 1 bytes and terminated there.
bool ReadText(LPCSTR key_name, LPCSTR value_name, char* buffer, DWORD size) {
  HKEY key{};
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key_name, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  DWORD type = 0, length = size;
  LONG r = RegQueryValueEx(key, value_name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &length);
  RegCloseKey(key);
  if (r != ERROR_SUCCESS || type != REG_SZ || length > size) return false;
  buffer[length] = '\0';
  return true;
}

bool LanguageIs(LPCSTR code) {
  char language[kLanguageSize + 1] = "";
  return ReadText(kEnvKey, "Language", language, kLanguageSize) && strcasecmp(language, code) == 0;
}

}  // namespace
}  // namespace scanport

using namespace scanport;

extern "C" BOOL IsKorean() { return LanguageIs("KOR") ? 1 : 0; }
extern "C" BOOL IsCHT() { return LanguageIs("CHT") ? 1 : 0; }
extern "C" BOOL IsCHS() { return LanguageIs("CHS") ? 1 : 0; }
extern "C" BOOL IsChinese() { return IsCHT() || IsCHS() ? 1 : 0; }

extern "C" BOOL IsWintoneInstalled() {
  char path[kWintonePathSize + 1] = "";
  return ReadText(kWintoneKey, "Path", path, kWintonePathSize) && path[0] != '\0' ? 1 : 0;
}

extern "C" LONG YieldProcess() {
  MSG msg;
  while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return 0;
}

extern "C" BOOL DeleteAtomAll(LPCSTR name) {
  if (!name) return 1;
  while (ATOM atom = GlobalFindAtom(name))
    if (GlobalDeleteAtom(atom) != 0) break;  // refused: nothing more to delete
  return 1;
}
