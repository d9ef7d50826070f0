// Moving a stored path into the folder of the CVR file that names it, for
// templates and annotation files copied to another folder.
#pragma once

#include <string>

namespace markup {

// When the stored path's folder differs from the CVR file's (its first d
// bytes, d the position of the file path's last backslash, ignoring case),
// the stored path becomes the CVR file's folder plus the stored file name.
// With `check`, only when that new path names an existing file. True when
// the path changed.
bool MovePathIntoFolder(std::string& stored, const std::string& cvr_path, bool check);

// Whether the stored path lies outside the CVR file's folder, as above.
bool IsOutsideFolder(const std::string& stored, const std::string& cvr_path);

}  // namespace markup
