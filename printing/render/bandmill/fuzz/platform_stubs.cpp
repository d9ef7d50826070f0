// The few platform calls the replay reaches, answered as on a system with no
// external renderer library and no settings: the fuzz target is built without
// the platform library.
#include "platform/kernel/modules.h"
#include "platform/kernel/registry.h"

FARPROC GetProcAddress(HMODULE, LPCSTR) { return nullptr; }
LONG RegOpenKeyEx(HKEY, LPCSTR, DWORD, REGSAM, PHKEY result) {
  if (result) *result = nullptr;
  return 2;  // not found
}
LONG RegCloseKey(HKEY) { return 0; }
LONG RegQueryValueEx(HKEY, LPCSTR, LPDWORD, LPDWORD, LPBYTE, LPDWORD) { return 2; }
