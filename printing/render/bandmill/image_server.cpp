/*
 * Finds the image server library named in the registry, loads it and binds its three entry points
 * into an ImageServerBinding. A successful load leaves the module owned by the binding until
 * UnbindImageServer frees it.
 */
#include "printing/render/bandmill/image_server.h"

#include "platform/kernel/modules.h"
#include "platform/kernel/registry.h"
#include "printing/render/bandmill/external_library.h"

namespace bandmill {

// Clears the binding first and fills it only once all three entries are found, so a failure leaves
// it empty.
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
  // The value is a file name; whatever it holds, the buffer stays
  // terminated within its 512 bytes.
  char buffer[512] = {};
  DWORD type = 0;
  // One byte is held back because a registry string can be stored without its closing zero. A
  // value longer than 511 bytes makes the query fail.
  DWORD size = sizeof buffer - 1;
  const LONG r = RegQueryValueEx(key, kImageServerNameValue, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (r != 0 || type != REG_SZ || buffer[0] == 0) return false;
  *name = buffer;
  return true;
}

std::int16_t LoadImageServer(ImageServerBinding* binding) {
  std::string name;
  if (!ImageServerLibraryName(&name)) return -6;
  const HMODULE module = LoadLibrary(name.c_str());
  if (module == nullptr) return -6;
  if (!BindImageServer(module.Value(), &LibraryEntry, binding)) {
    // The binding is still empty here, so unbinding would not free the module.
    FreeLibrary(module);
    return -1;
  }
  return 0;
}

void UnbindImageServer(ImageServerBinding* binding) {
  // A binding that is empty, or already unbound, has library 0 and is skipped, so calling this
  // twice frees the module once.
  if (binding->library != 0) FreeLibrary(HMODULE::FromValue(binding->library));
  *binding = ImageServerBinding{};
}

}  // namespace bandmill
