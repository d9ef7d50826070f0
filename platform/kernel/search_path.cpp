// SearchPath: a file looked for along a list of directories.
#include <string>
#include <vector>

#include "platform/kernel/error.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/paths.h"

namespace {

std::string Directory(const std::string& path) {
  std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

// Gives the search order for a null path: the program's directory, the current one, the system
// directory, then the Windows directory. A call that fails just leaves its entry out.
std::vector<std::string> DefaultDirectories() {
  std::vector<std::string> dirs;
  char text[MAX_PATH] = "";
  if (GetModuleFileName(nullptr, text, sizeof text)) dirs.push_back(Directory(text));
  if (GetCurrentDirectory(sizeof text, text)) dirs.push_back(text);
  if (GetSystemDirectory(text, sizeof text)) dirs.push_back(text);
  if (GetWindowsDirectory(text, sizeof text)) dirs.push_back(text);
  return dirs;
}

std::vector<std::string> ListedDirectories(const std::string& list) {
  std::vector<std::string> dirs;
  std::size_t start = 0;
  // Empty entries are skipped, so each listed directory has a last character for SearchPath to
  // test: "a;;b" gives "a" and "b".
  while (start <= list.size()) {
    std::size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    if (end > start) dirs.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return dirs;
}

bool IsFile(const std::string& path) {
  DWORD attributes = GetFileAttributes(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

DWORD SearchPath(LPCSTR path, LPCSTR file, LPCSTR extension, DWORD size, LPSTR buffer, LPSTR* file_part) {
  if (!file || !*file) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string name = file;
  std::size_t base = name.find_last_of("\\/");
  // The dot is looked for from the last separator on, so in "v1.2\readme" the folder's dot does
  // not count and the extension is still added.
  if (extension && *extension && name.find('.', base == std::string::npos ? 0 : base) == std::string::npos)
    name += extension;
  // A name with a directory in it is looked for there alone.
  std::vector<std::string> candidates;
  if (base != std::string::npos || (name.size() > 1 && name[1] == ':')) {
    candidates.push_back(name);
  } else {
    for (const std::string& dir : path ? ListedDirectories(path) : DefaultDirectories())
      candidates.push_back(dir + (dir.back() == '\\' || dir.back() == '/' ? "" : "\\") + name);
  }
  // The first candidate that is a file wins; a directory of the same name is passed over.
  for (const std::string& candidate : candidates) {
    if (!IsFile(candidate)) continue;
    std::string full = lumaro::FullWindowsPath(candidate);
    if (full.empty()) continue;
    DWORD result = lumaro::CopyPathResult(full, buffer, size);
    // The file part is set only when the result is below the buffer size. In "C:\a\b.txt" the last
    // backslash is at 4, so it points to buffer + 5.
    if (file_part && buffer && result < size) *file_part = buffer + full.find_last_of('\\') + 1;
    return result;
  }
  SetLastError(ERROR_FILE_NOT_FOUND);
  return 0;
}
