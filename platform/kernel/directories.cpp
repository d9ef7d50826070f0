// Making and removing directories and deleting files by Windows path. A link
// is removed as itself: nothing here ever acts on what a link points at.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/kernel/directories.h"
#include "platform/kernel/error.h"
#include "platform/kernel/paths.h"

namespace lumaro {
namespace {

inline constexpr DWORD kErrorDirectory = 267;  // ERROR_DIRECTORY: not a directory

DWORD ErrorOf(int err) {
  switch (err) {
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOENT: case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    default: return ERROR_ACCESS_DENIED;
  }
}

bool Fail(DWORD error) {
  SetLastError(error);
  return false;
}

// The host path of `path`, whose last component is taken as it is on disk
// without following it; empty for a path the adapter cannot place.
std::string HostOf(LPCSTR path) {
  if (!path || !*path) return {};
  return HostPathOf(path);
}

}  // namespace
}  // namespace lumaro

BOOL CreateDirectory(LPCSTR path, LPSECURITY_ATTRIBUTES) {
  std::string host = lumaro::HostOf(path);
  if (host.empty()) return lumaro::Fail(ERROR_PATH_NOT_FOUND);
  if (mkdir(host.c_str(), 0777) != 0) return lumaro::Fail(lumaro::ErrorOf(errno));
  return TRUE;
}

BOOL RemoveDirectory(LPCSTR path) {
  std::string host = lumaro::HostOf(path);
  struct stat st;
  if (host.empty() || lstat(host.c_str(), &st) != 0) return lumaro::Fail(ERROR_PATH_NOT_FOUND);
  if (S_ISLNK(st.st_mode)) return unlink(host.c_str()) == 0 ? TRUE : lumaro::Fail(lumaro::ErrorOf(errno));
  if (!S_ISDIR(st.st_mode)) return lumaro::Fail(lumaro::kErrorDirectory);
  if (rmdir(host.c_str()) != 0) return lumaro::Fail(errno == EEXIST ? ERROR_DIR_NOT_EMPTY : lumaro::ErrorOf(errno));
  return TRUE;
}

BOOL DeleteFile(LPCSTR path) {
  std::string host = lumaro::HostOf(path);
  struct stat st;
  if (host.empty() || lstat(host.c_str(), &st) != 0) return lumaro::Fail(ERROR_FILE_NOT_FOUND);
  if (S_ISDIR(st.st_mode)) return lumaro::Fail(ERROR_ACCESS_DENIED);
  if (unlink(host.c_str()) != 0) return lumaro::Fail(lumaro::ErrorOf(errno));
  return TRUE;
}
