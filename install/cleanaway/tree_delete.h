// Deleting a directory with everything in it, and listing a directory's
// entries, the way every file step of the library walks the disk.
#pragma once

#include <string>
#include <vector>

#include "platform/base/wintypes.h"

namespace cleanaway {

struct DirEntry {
  std::string name;
  DWORD attributes = 0;
  bool IsLink() const;
  // A directory that is no link: the only kind a walk goes into.
  bool IsRealDirectory() const;
};

// The entries of a directory, without "." and "..".
std::vector<DirEntry> ListDirectory(const std::string& dir);

// Deletes every file and subdirectory of `dir` (recursively), then `dir`.
// A link is removed as a link, never followed; the first entry that cannot
// be deleted ends that directory's deletion. A drive's root is never deleted.
// True when `dir` is gone.
bool DeleteTree(const std::string& dir);

}  // namespace cleanaway
