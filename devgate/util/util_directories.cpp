// Directories: checking (and making) one, and deleting a whole tree.
#include <string>

#include "devgate/devgate_utils.h"

namespace {

constexpr std::size_t kMaxTreePath = 256;

bool IsReparse(const WIN32_FIND_DATA& data) { return data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT; }
bool IsDirectory(const WIN32_FIND_DATA& data) { return data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY; }

// The entry of `path` itself, as a search describes it (a link as a link).
bool DescribePath(const std::string& path, WIN32_FIND_DATA& data) {
  HANDLE h = FindFirstFile(path.c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return false;
  FindClose(h);
  return true;
}

// The first entry of `dir` whose name does not end with ".".
bool FirstEntry(const std::string& dir, WIN32_FIND_DATA& data) {
  HANDLE h = FindFirstFile((dir + "\\*.*").c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool found = false;
  do {
    std::string name = data.cFileName;
    if (!name.empty() && name.back() != '.') {
      found = true;
      break;
    }
  } while (FindNextFile(h, &data));
  FindClose(h);
  return found;
}

BOOL DeleteTree(const std::string& dir) {
  if (dir.empty() || dir.size() > kMaxTreePath) return FALSE;
  WIN32_FIND_DATA self;
  // A link to a directory is removed as a link: what it points at is no part
  // of this tree.
  if (DescribePath(dir, self) && IsReparse(self)) return RemoveDirectory(dir.c_str());
  WIN32_FIND_DATA entry;
  while (FirstEntry(dir, entry)) {
    std::string child = dir + "\\" + entry.cFileName;
    BOOL removed = IsReparse(entry) && IsDirectory(entry) ? RemoveDirectory(child.c_str())
                   : IsDirectory(entry)                   ? DeleteTree(child)
                                                          : DeleteFile(child.c_str());
    // An entry that cannot be removed ends the delete; searching again would
    // find it again for ever.
    if (!removed) return FALSE;
  }
  return RemoveDirectory(dir.c_str());
}

}  // namespace

extern "C" {

int CheckDirectory(LPCSTR path, BOOL create) {
  if (!path || !*path) return 0;
  DWORD attributes = GetFileAttributes(path);
  if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
  return create ? CreateDirectory(path, nullptr) : 0;
}

BOOL DeleteDirTree(LPCSTR path) {
  if (!path || !*path) return FALSE;
  std::string dir = path;
  if (dir.size() > kMaxTreePath) return FALSE;
  if (dir.back() == '\\') dir.pop_back();
  // A drive's root is never deleted, however it is written, nor a bare drive
  // ("C:", its current directory).
  if (dir.size() == 2 && dir[1] == ':') return FALSE;
  std::string full = lumaro::FullWindowsPath(dir.empty() ? "\\" : dir);
  if (full.empty() || full.size() <= 3) return FALSE;
  return DeleteTree(dir);
}

}  // extern "C"
