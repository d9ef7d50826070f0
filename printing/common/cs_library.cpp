#include "printing/common/cs_library.h"

#include <atomic>
#include <string>

#include "platform/windows.h"
#include "printing/common/cs_strings.h"
#include "printing/common/os_version_hook.h"

namespace {

bool NarrowFileName(const char16_t* name, char* out, std::size_t size) {
  if (name == nullptr || name[0] == 0 || static_cast<std::size_t>(CSiStrlen(name)) >= size) return false;
  CSiChar2Char(out, name);
  return true;
}

}  // namespace

// The family a test asked for, 0 for the system's own.
static std::atomic<std::int32_t> g_os_version_for_tests{0};

extern "C" {

std::int32_t CSLoadLibrary(const char16_t* fileName, HMODULE* place) {
  if (place == nullptr) return kCSLoadLibraryFailed;
  *place = nullptr;
  char name[MAX_PATH];
  if (!NarrowFileName(fileName, name, sizeof name)) return kCSLoadLibraryFailed;
  HMODULE module = LoadLibrary(name);
  if (module == nullptr && CSGetOSVersion() == 3) {
    // The NT family finds a driver's companions in the printer driver directory.
    char16_t directory[MAX_PATH];
    CSGetPrinterDriverDirectory(directory);
    char dir[MAX_PATH];
    CSiChar2Char(dir, directory);
    std::string full = std::string(dir) + "\\" + name;
    module = LoadLibrary(full.c_str());
  }
  if (module == nullptr) return kCSLoadLibraryFailed;
  *place = module;
  return 0;
}

std::int32_t CSDrvLoadLibrary(const char16_t* fileName, HMODULE* place) { return CSLoadLibrary(fileName, place); }

std::int32_t CSFreeLibrary(HMODULE module) { return module != nullptr && FreeLibrary(module) ? 0 : kCSFreeLibraryFailed; }

std::int32_t CSGetProcAddress(HMODULE module, const char* entryName, CSProc* place) {
  if (place == nullptr) return kCSGetProcAddressFailed;
  *place = module != nullptr && entryName != nullptr ? GetProcAddress(module, entryName) : nullptr;
  return *place != nullptr ? 0 : kCSGetProcAddressFailed;
}

HRSRC CSFindResource(HMODULE module, const char* name, const char* type) { return FindResource(module, name, type); }

std::uint32_t CSSizeofResource(HMODULE module, HRSRC resource) { return SizeofResource(module, resource); }

HGLOBAL CSLoadResource(HMODULE module, HRSRC resource) {
  return resource != nullptr ? LoadResource(module, resource) : nullptr;
}

void* CSLockResource(HGLOBAL resource) { return resource != nullptr ? LockResource(resource) : nullptr; }

// Loaded resources stay with their module, as on the NT family.
std::int32_t CSUnlockResource(HGLOBAL) { return 0; }
std::int32_t CSFreeResource(HGLOBAL) { return 0; }

std::int32_t CSGetOSVersion() {
  const std::int32_t injected = g_os_version_for_tests;
  return injected != 0 ? injected : 3;
}

std::int32_t CSHaveFloatingPoint() {
#if defined(__x86_64__) || defined(__i386__)
  return 1;
#else
  return 0;
#endif
}

std::int32_t CSSystemArchitecture() {
#if defined(__x86_64__) || defined(__i386__)
  return 5;  // every processor of this architecture has MMX
#else
  return 6;
#endif
}

}  // extern "C"

void basekit_internal::SetOSVersionForTests(std::int32_t version) { g_os_version_for_tests = version; }
