// A product module's companion module, by its key in the product INI.
#include <cstring>

#include "foundation/modelbase/modelbase.h"
#include "foundation/suitecommon/suitecommon.h"

BOOL GetProdCompanionFileName(HMODULE module, LPCSTR module_key, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return FALSE;
  ProdModuleFileInfo info{};
  BOOL companion = module_key && GetProdModuleFileInfo(module, module_key, &info) && info.bCompanion;
  if (companion) {
    std::size_t n = strnlen(info.szCompanionPath, static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, info.szCompanionPath, n);
    buffer[n] = '\0';
  } else {
    GetModuleFileName(module, buffer, static_cast<DWORD>(size));
  }
  return companion ? TRUE : FALSE;
}

HMODULE LoadProdModule(HMODULE module, LPCSTR module_key, DWORD) {
  ProdModuleFileInfo info{};
  if (!module_key || !GetProdModuleFileInfo(module, module_key, &info) || !info.bCompanion || !info.szCompanionPath[0]) {
    return module;
  }
  // Companion modules stay loaded for the life of the process.
  HMODULE companion = LoadLibraryInDir(info.szCompanionPath);
  return companion ? companion : module;
}
