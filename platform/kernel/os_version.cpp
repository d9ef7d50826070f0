#include "platform/kernel/os_version.h"

#include <fstream>
#include <string>

#include "platform/base/system_root.h"
#include "platform/kernel/error.h"
#include "platform/kernel/file_replace.h"
#include "platform/kernel/root_files.h"

namespace {

// "major minor build [platform]" in the root, written by a test; absent for
// NT 4.0. A file without the platform is of the NT family.
std::string VersionFile() { return lumaro::RootFilePath(lumaro::SystemRootDirectory(), "kernel/os-version"); }

struct Version {
  DWORD major = 4, minor = 0, build = 1381, platform = VER_PLATFORM_WIN32_NT;
};

Version ReportedVersion() {
  Version v;
  std::ifstream in(VersionFile());
  DWORD m = 0, n = 0, b = 0, p = VER_PLATFORM_WIN32_NT;
  if (in >> m >> n >> b && m != 0) {
    if (!(in >> p) || p != VER_PLATFORM_WIN32_WINDOWS) p = VER_PLATFORM_WIN32_NT;
    v = Version{m & 0xFF, n & 0xFF, b & 0x7FFF, p};
  }
  return v;
}

}  // namespace

DWORD GetVersion() {
  const Version v = ReportedVersion();
  DWORD value = v.major | (v.minor << 8) | (v.build << 16);
  if (v.platform == VER_PLATFORM_WIN32_WINDOWS) value |= 0x80000000u;
  return value;
}

BOOL GetVersionEx(LPOSVERSIONINFO info) {
  if (!info || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const Version v = ReportedVersion();
  info->dwMajorVersion = v.major;
  info->dwMinorVersion = v.minor;
  info->dwBuildNumber = v.build;
  info->dwPlatformId = v.platform;
  info->szCSDVersion[0] = '\0';
  return TRUE;
}

namespace lumaro {

bool SetReportedVersion(int major, int minor, int build, DWORD platform) {
  const std::string path = VersionFile();
  FileContentLock lock(path);
  return ReplaceFileContents(path,
                             std::to_string(major) + " " + std::to_string(minor) + " " + std::to_string(build) + " " +
                                 std::to_string(platform) + "\n",
                             "os-version");
}

}  // namespace lumaro
