// Emptying a copy's page directory before a new copy. The directory comes
// from a caller's path, so only what a copy leaves there goes: its page
// files, then the directory itself when that left it empty. A whole tree
// is never deleted, and a drive's root never touched.
#include <string>
#include <vector>

#include "devgate/devgate_utils.h"
#include "devgate/page/page_copy.h"
#include "platform/kernel/paths.h"

namespace devgate {
namespace {

std::vector<std::string> Names(const std::string& dir, const char* pattern) {
  std::vector<std::string> names;
  WIN32_FIND_DATA data;
  HANDLE h = FindFirstFile((dir + "\\" + pattern).c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = data.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFile(h, &data));
  FindClose(h);
  return names;
}

}  // namespace

BOOL ClearCopyPageDir(LPCSTR page_dir) {
  if (!page_dir || !*page_dir) return FALSE;
  std::string dir = SplitPageDirSpec(page_dir, nullptr);
  while (!dir.empty() && (dir.back() == '\\' || dir.back() == '/')) dir.pop_back();
  if (dir.empty() || (dir.size() == 2 && dir[1] == ':')) return FALSE;
  std::string full = lumaro::FullWindowsPath(dir);
  if (full.size() <= 3) return FALSE;
  char pattern[MAX_PATH];
  PageFileNamePattern(pattern, 0, 0, nullptr);
  for (const std::string& name : Names(dir, pattern)) DeleteFile((dir + "\\" + name).c_str());
  if (Names(dir, "*").empty()) RemoveDirectory(dir.c_str());
  return TRUE;
}

}  // namespace devgate
