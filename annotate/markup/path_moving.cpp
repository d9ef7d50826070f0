// Path moving into the CVR file's own folder.
#include "annotate/markup/path_moving.h"

#include "annotate/markup/dbcs_text.h"
#include "foundation/modelbase/modelbase.h"

namespace markup {

bool IsOutsideFolder(const std::string& stored, const std::string& cvr_path) {
  const std::size_t d = LastBackslash(cvr_path);
  if (d == std::string::npos) return false;  // no folder to move into
  // The backslash itself is not compared: for "C:\NEW\T.CVR" d is 6, the length of "C:\NEW".
  return !SamePrefixNoCase(stored, cvr_path, d);
}

bool MovePathIntoFolder(std::string& stored, const std::string& cvr_path, bool check) {
  if (!IsOutsideFolder(stored, cvr_path)) return false;
  const std::size_t d = LastBackslash(cvr_path);
  const std::size_t name = LastBackslash(stored);
  // "C:\OLD\BASE.BMP" named by "C:\NEW\T.CVR" becomes "C:\NEW\BASE.BMP"; d + 1 keeps the
  // backslash.
  std::string moved = cvr_path.substr(0, d + 1) + (name == std::string::npos ? stored : stored.substr(name + 1));
  if (check && !CheckFileExists(moved.c_str())) return false;
  // Assigned last, so a false return leaves the caller's string as it was.
  stored = std::move(moved);
  return true;
}

}  // namespace markup
