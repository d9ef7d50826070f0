// Tree deletion that never leaves the tree: links go as links.
#include "install/cleanaway/tree_delete.h"

#include "platform/kernel/directories.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/paths.h"

namespace cleanaway {
namespace {

// "C:", "C:\" and anything without a folder below a drive.
bool IsDriveRoot(const std::string& dir) {
  std::string d = dir;
  while (!d.empty() && d.back() == '\\') d.pop_back();
  return d.size() <= 2 || d.find('\\') == std::string::npos;
}

bool RemoveEntry(const std::string& path, const DirEntry& entry) {
  if (entry.IsLink()) {
    // A link to a directory is removed with RemoveDirectory, which takes the link itself.
    return (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) ? RemoveDirectory(path.c_str()) != FALSE
                                                         : DeleteFile(path.c_str()) != FALSE;
  }
  if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) return DeleteTree(path);
  SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  return DeleteFile(path.c_str()) != FALSE;
}

}  // namespace

bool DirEntry::IsLink() const { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }
bool DirEntry::IsRealDirectory() const { return (attributes & FILE_ATTRIBUTE_DIRECTORY) && !IsLink(); }

std::vector<DirEntry> ListDirectory(const std::string& dir) {
  std::vector<DirEntry> entries;
  WIN32_FIND_DATA data;
  HANDLE search = FindFirstFile((dir + "\\*").c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    const std::string name = data.cFileName;
    if (name != "." && name != "..") entries.push_back({name, data.dwFileAttributes});
  } while (FindNextFile(search, &data));
  FindClose(search);
  return entries;
}

bool DeleteTree(const std::string& dir) {
  if (IsDriveRoot(dir)) return false;
  // The directory itself may be a link: it goes, what it points at stays.
  WIN32_FIND_DATA self;
  HANDLE search = FindFirstFile(dir.c_str(), &self);
  if (search != INVALID_HANDLE_VALUE) {
    FindClose(search);
    const DirEntry entry{self.cFileName, self.dwFileAttributes};
    if (entry.IsLink()) return RemoveEntry(dir, entry);
  }
  for (const DirEntry& entry : ListDirectory(dir))
    if (!RemoveEntry(dir + "\\" + entry.name, entry)) return false;
  return RemoveDirectory(dir.c_str()) != FALSE;
}

}  // namespace cleanaway
