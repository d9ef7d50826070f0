#include "printing/render/bandmill/image_server.h"

#include "platform/kernel/registry.h"

namespace bandmill {

bool BindImageServer(std::uint32_t library, LibraryLookupProc lookup, ImageServerBinding* binding) {
  *binding = ImageServerBinding{};
  if (library == 0 || lookup == nullptr) return false;
  void* open = lookup(library, kIssOpenImage);
  void* sub = lookup(library, kIssGetSubImage);
  void* close = lookup(library, kIssCloseImage);
  if (open == nullptr || sub == nullptr || close == nullptr) return false;
  binding->library = library;
  binding->openImage = reinterpret_cast<IssOpenImageProc>(open);
  binding->getSubImage = reinterpret_cast<IssGetSubImageProc>(sub);
  binding->closeImage = reinterpret_cast<IssCloseImageProc>(close);
  return true;
}

bool ImageServerLibraryName(std::string* name) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kImageServerKey, 0, KEY_READ, &key) != 0) return false;
  char buffer[MAX_PATH] = {};
  DWORD type = 0;
  DWORD size = sizeof buffer - 1;
  const LONG r = RegQueryValueEx(key, kImageServerNameValue, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (r != 0 || type != REG_SZ || buffer[0] == 0) return false;
  *name = buffer;
  return true;
}

}  // namespace bandmill
