// File searches: FindFirstFile lists the matching entries of one directory at
// once (so a search never sees the directory change under it) and hands
// them out one by one. Entries are described without following links.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/kernel/codepage.h"
#include "platform/kernel/directories.h"
#include "platform/kernel/error.h"
#include "platform/kernel/kernel_object.h"
#include "platform/kernel/paths.h"

namespace lumaro {
namespace {

// Holds one search's finished list and the position of the next entry to hand out; the handle
// table keeps it between calls.
class FileSearch : public KernelObject {
 public:
  explicit FileSearch(std::vector<WIN32_FIND_DATA> entries)
      : KernelObject(KernelObjectKind::kOther), entries_(std::move(entries)) {}
  // The next entry, false after the last.
  bool Next(WIN32_FIND_DATA& out) {
    // The position stays at the end once reached, so further calls go on returning false.
    if (next_ >= entries_.size()) return false;
    out = entries_[next_++];
    return true;
  }

 private:
  std::vector<WIN32_FIND_DATA> entries_;
  std::size_t next_ = 0;
};

// Seconds since 1970 as a FILETIME (100 ns units since 1601).
FILETIME FileTimeOf(std::time_t seconds) {
  // Second 0 becomes 116444736000000000 ticks, stored as high word 0x019DB1DE and low word
  // 0xD53E8000. Times before 1970 work too: the unsigned sum wraps back, so -1 gives 11644473599
  // seconds.
  std::uint64_t ticks = (static_cast<std::uint64_t>(seconds) + 11644473600ull) * 10000000ull;
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// Fills `out` for one directory entry. False means the entry could not be examined, for instance
// because it was removed after its name was read; FindFirstFile then leaves it out.
bool Describe(const std::string& host_dir, const std::string& name, WIN32_FIND_DATA& out) {
  std::string host = host_dir + "/" + name;
  struct stat st;
  if (lstat(host.c_str(), &st) != 0) return false;
  std::memset(&out, 0, sizeof out);
  if (S_ISLNK(st.st_mode)) {
    struct stat target;
    out.dwFileAttributes = FILE_ATTRIBUTE_REPARSE_POINT;
    // stat follows the link where lstat did not, so a link to a directory carries both attributes
    // and a dangling link only the reparse point. The size of a link stays zero.
    if (stat(host.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) out.dwFileAttributes |= FILE_ATTRIBUTE_DIRECTORY;
  } else if (S_ISDIR(st.st_mode)) {
    out.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
  } else {
    out.dwFileAttributes = FILE_ATTRIBUTE_ARCHIVE;
    auto size = static_cast<std::uint64_t>(st.st_size);
    // A size of 5368709120 bytes (0x140000000) is split into low word 0x40000000 and high word 1.
    out.nFileSizeLow = static_cast<DWORD>(size);
    out.nFileSizeHigh = static_cast<DWORD>(size >> 32);
  }
  if (!(st.st_mode & S_IWUSR)) out.dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
  // The modification time serves as the creation time as well.
  out.ftCreationTime = out.ftLastWriteTime = FileTimeOf(st.st_mtime);
  out.ftLastAccessTime = FileTimeOf(st.st_atime);
  // A longer name is cut to leave one byte, which the memset above has already made the
  // terminator.
  std::size_t n = std::min(name.size(), sizeof out.cFileName - 1);
  std::memcpy(out.cFileName, name.data(), n);
  return true;
}

bool IsDriveRoot(const std::string& full) { return full.size() == 3 && full[1] == ':' && full[2] == '\\'; }

}  // namespace
}  // namespace lumaro

HANDLE FindFirstFile(LPCSTR pattern, LPWIN32_FIND_DATA data) {
  using namespace lumaro;
  if (!pattern || !*pattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string text = pattern;
  std::size_t cut = text.find_last_of("\\/:");
  // The separator stays with the directory: "C:\data\*.txt" gives "C:\data\" and "*.txt", and
  // "C:*.txt" gives "C:" and "*.txt". A bare pattern searches the current directory.
  std::string dir = cut == std::string::npos ? "." : text.substr(0, cut + 1);
  std::string file = cut == std::string::npos ? text : text.substr(cut + 1);
  std::string full = FullWindowsPath(dir);
  std::string host = HostPathOf(dir);
  struct stat st;
  // stat follows links, so a link to a directory can be searched like the directory itself.
  if (full.empty() || host.empty() || stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::vector<std::string> names;
  if (DIR* d = opendir(host.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      bool dots = name == "." || name == "..";
      // A drive root lists no "." or "..", while other directories list them when the pattern
      // matches.
      if (dots && IsDriveRoot(full)) continue;
      if (MatchesFilePattern(file, name)) names.push_back(name);
    }
    closedir(d);
  }
  // Host directory order is arbitrary, so the names are sorted: dot entries first, the rest
  // regardless of case. "b.txt", "..", "A.txt", "." becomes ".", "..", "A.txt", "b.txt".
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    bool da = a == "." || a == "..", db = b == "." || b == "..";
    if (da != db) return da;
    return UpperString(a) < UpperString(b);
  });
  std::vector<WIN32_FIND_DATA> entries;
  for (const auto& name : names) {
    WIN32_FIND_DATA entry;
    if (Describe(host, name, entry)) entries.push_back(entry);
  }
  if (entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  auto search = std::make_shared<FileSearch>(std::move(entries));
  // Cannot fail, as the list is not empty here. It uses up the first entry, so FindNextFile starts
  // with the second.
  search->Next(*data);
  HANDLE h = InsertKernelObject(search);
  if (!h) {
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
    return INVALID_HANDLE_VALUE;
  }
  SetLastError(ERROR_SUCCESS);
  return h;
}

BOOL FindNextFile(HANDLE search, LPWIN32_FIND_DATA data) {
  using namespace lumaro;
  // kOther is shared with other objects: a search is known by its type.
  auto found = std::dynamic_pointer_cast<FileSearch>(LookupKernelObject(search));
  // A null `data` is reported as ERROR_INVALID_HANDLE too, and the search does not advance.
  if (!found || !data) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!found->Next(*data)) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  return TRUE;
}

BOOL FindClose(HANDLE search) {
  using namespace lumaro;
  // The type is checked before the removal, so a handle of another kind passed here is refused and
  // stays open.
  if (!std::dynamic_pointer_cast<FileSearch>(LookupKernelObject(search))) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return RemoveKernelObject(search) ? TRUE : FALSE;
}
