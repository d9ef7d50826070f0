// CreateDirectoryPath: every directory along a path made, and optionally
// the path replaced by its short form. Nothing in the library calls it; the
// fax modules carry the same helper.
#include <cstring>

#include "devgate/devgate_utils.h"
#include "scan/scanport/directory_path.h"

namespace scanport {

BOOL CreateDirectoryPath(LPSTR path, DWORD options) {
  if (!path) return FALSE;
  char part[MAX_PATH];
  std::size_t length = std::strlen(path);
  if (length >= sizeof part) length = sizeof part - 1;
  for (std::size_t i = 0; i <= length; ++i) {
    if (i < length && path[i] != '\\') continue;
    std::memcpy(part, path, i);
    part[i] = '\0';
    if (i > 0) CheckDirectory(part, TRUE);
  }
  if (options & kDirectoryPathShortForm) {
    DWORD size = static_cast<DWORD>(std::strlen(path) + 1);
    char short_form[MAX_PATH];
    DWORD got = GetShortPathName(path, short_form, sizeof short_form);
    if (got == 0 || got >= size)
      path[0] = '\0';
    else
      std::memcpy(path, short_form, got + 1);
  }
  return path[0] != '\0' && CheckDirectory(path, FALSE) ? TRUE : FALSE;
}

}  // namespace scanport
