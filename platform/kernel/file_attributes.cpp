// SetFileAttributes: the read-only attribute as the owner's write bit.
#include <sys/stat.h>

#include "platform/kernel/error.h"
#include "platform/kernel/paths.h"

BOOL SetFileAttributes(LPCSTR path, DWORD attributes) {
  const std::string host = path && *path ? lumaro::HostPathOf(path) : std::string();
  struct stat st;
  if (host.empty() || lstat(host.c_str(), &st) != 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  if (S_ISLNK(st.st_mode)) return TRUE;  // a link has no mode of its own
  mode_t mode = st.st_mode & 07777;
  mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~S_IWUSR) : (mode | S_IWUSR);
  if (chmod(host.c_str(), mode) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TRUE;
}
