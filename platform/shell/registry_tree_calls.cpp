// SHDeleteKey and SHDeleteValue over the registry's own calls.
#include "platform/shell/registry_tree_calls.h"

#include <string>
#include <vector>

#include "platform/kernel/error.h"

// Works depth first: each subkey goes through a recursive call before the key itself is deleted.
DWORD SHDeleteKey(HKEY key, LPCSTR subkey) {
  HKEY opened;
  LONG rc = RegOpenKeyEx(key, subkey, 0, KEY_ALL_ACCESS, &opened);
  if (rc != ERROR_SUCCESS) return static_cast<DWORD>(rc);
  // Names first, then deletion: enumeration indexes shift as keys go.
  std::vector<std::string> children;
  char name[260];
  for (DWORD i = 0;; ++i) {
    // RegEnumKeyEx overwrites size with the name's length, so the full buffer size is set again
    // each round.
    DWORD size = sizeof name;
    if (RegEnumKeyEx(opened, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    children.emplace_back(name, size);
  }
  DWORD result = ERROR_SUCCESS;
  for (const std::string& child : children) {
    DWORD child_rc = SHDeleteKey(opened, child.c_str());
    // A child that is already gone counts as deleted. Another failure is remembered while the
    // remaining siblings are still tried; the last such code is returned and this key stays.
    if (child_rc != ERROR_SUCCESS && child_rc != ERROR_FILE_NOT_FOUND) result = child_rc;
  }
  RegCloseKey(opened);
  if (result != ERROR_SUCCESS) return result;
  return static_cast<DWORD>(RegDeleteKey(key, subkey));
}

DWORD SHDeleteValue(HKEY key, LPCSTR subkey, LPCSTR value) {
  HKEY opened;
  LONG rc = RegOpenKeyEx(key, subkey, 0, KEY_SET_VALUE, &opened);
  if (rc != ERROR_SUCCESS) return static_cast<DWORD>(rc);
  rc = RegDeleteValue(opened, value);
  RegCloseKey(opened);
  return static_cast<DWORD>(rc);
}
