// Loading a library from its own directory, and the working directory.
#include <cctype>
#include <cstring>
#include <string>

#include "foundation/suitecommon/suitecommon.h"

namespace {

// The directory part of a path: up to its last "\" or ":", a drive root
// keeping its separator; empty for a bare file name.
std::string DirectoryOf(const std::string& path) {
  std::size_t cut = path.find_last_of("\\:");
  if (cut == std::string::npos) return "";
  if (path[cut] == ':' || (cut == 2 && path[1] == ':')) return path.substr(0, cut + 1);
  return path.substr(0, cut);
}

}  // namespace

HMODULE LoadLibraryInDir(LPCSTR path) {
  if (!path) return nullptr;
  std::string dir = DirectoryOf(path);
  char previous[MAX_PATH] = "";
  GetCurrentDirectory(sizeof previous, previous);
  UINT mode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  if (!dir.empty()) SetCurrentDirectory(dir.c_str());
  HMODULE module = LoadLibrary(path);
  if (!dir.empty() && previous[0]) SetCurrentDirectory(previous);
  SetErrorMode(mode);
  return module;
}

int GetSetCurrentDir(int mode, LPSTR path, int size) {
  if (!path) return 1;
  if (mode == 1) {
    // The working directory is a full path with its drive, so setting it to a
    // path on another drive changes the drive as well.
    return SetCurrentDirectory(path) ? 0 : 1;
  }
  if (size <= 0) return 1;
  DWORD n = GetCurrentDirectory(static_cast<DWORD>(size), path);
  return (n > 0 && n < static_cast<DWORD>(size)) ? 0 : 1;
}
