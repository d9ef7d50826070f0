#include "platform/kernel/os_version.h"

#include <fstream>
#include <string>

#include "platform/base/system_root.h"
#include "platform/kernel/file_replace.h"
#include "platform/kernel/root_files.h"

namespace {

// "major minor build" in the root, written by a test; absent for NT 4.0.
std::string VersionFile() { return lumaro::RootFilePath(lumaro::SystemRootDirectory(), "kernel/os-version"); }

}  // namespace

DWORD GetVersion() {
  DWORD major = 4, minor = 0, build = 1381;
  std::ifstream in(VersionFile());
  DWORD m = 0, n = 0, b = 0;
  if (in >> m >> n >> b && m != 0) major = m & 0xFF, minor = n & 0xFF, build = b & 0x7FFF;
  return major | (minor << 8) | (build << 16);
}

namespace lumaro {

bool SetReportedVersion(int major, int minor, int build) {
  const std::string path = VersionFile();
  FileContentLock lock(path);
  return ReplaceFileContents(path, std::to_string(major) + " " + std::to_string(minor) + " " + std::to_string(build) + "\n",
                             "os-version");
}

}  // namespace lumaro
