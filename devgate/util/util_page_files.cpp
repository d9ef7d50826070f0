// Numbered page files in page directories: "CL<class>PG<page>.<extension>".
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "devgate/devgate_utils.h"

namespace {

constexpr int kMaxClass = 6;
constexpr int kMaxListed = 6993;  // 999 pages of each class but one-page class 1

struct PageDirSpec {
  std::string dir;
  int number = -1;  // class 1's page, -1 when none
};

// A directory path that may end in "." and a number within its last four
// characters.
PageDirSpec Split(const std::string& page_dir) {
  PageDirSpec out{page_dir, -1};
  if (page_dir.size() < 5) return out;
  for (std::size_t i = page_dir.size() - 1; i >= page_dir.size() - 4; --i) {
    if (page_dir[i] == '.') {
      out.dir = page_dir.substr(0, i);
      int n = std::atoi(page_dir.c_str() + i + 1);
      out.number = n == 0 ? -1 : n;
      break;
    }
  }
  return out;
}

std::string Pattern(int page_class, int page, LPCSTR extension) {
  char name[MAX_PATH];
  PageFileNamePattern(name, page_class, page, extension);
  return name;
}

std::string WithSlash(const std::string& dir) {
  return !dir.empty() && dir.back() != '\\' && dir.back() != ':' ? dir + "\\" : dir;
}

// The names in `dir` that match `pattern`, at most `limit`.
std::vector<std::string> Matches(const std::string& dir, const std::string& pattern, int limit) {
  std::vector<std::string> names;
  WIN32_FIND_DATA data;
  HANDLE h = FindFirstFile((WithSlash(dir) + pattern).c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    names.push_back(data.cFileName);
  } while (static_cast<int>(names.size()) < limit && FindNextFile(h, &data));
  FindClose(h);
  return names;
}

int Count(const PageDirSpec& page_dir, int page_class) {
  return static_cast<int>(Matches(page_dir.dir, Pattern(page_class, 0, nullptr), kMaxPageFiles).size());
}

// The class and page within it of the n-th page (from 1) over all classes.
bool PageOverClasses(const PageDirSpec& page_dir, int n, int& page_class, int& page) {
  int counts[kMaxClass + 1] = {};
  for (const std::string& name : Matches(page_dir.dir, Pattern(0, 0, nullptr), kMaxListed)) {
    if (name.size() >= 10 && name[2] >= '1' && name[2] <= '6') ++counts[name[2] - '0'];
  }
  counts[1] = std::min(counts[1], 1);
  int index = n - 1;
  for (int c = 1; c <= kMaxClass; ++c) {
    if (index < counts[c]) {
      page_class = c;
      page = index + 1;
      return true;
    }
    index -= counts[c];
  }
  return false;
}

}  // namespace

extern "C" {

LPSTR PageFileNamePattern(LPSTR out, int page_class, int page, LPCSTR extension) {
  if (!out) return out;
  char head[16];
  if (page_class == 0) {
    std::strcpy(head, "CL?PG");
  } else {
    std::snprintf(head, sizeof head, "CL%1dPG", page_class);
  }
  char number[16];
  if (page == 0) {
    std::strcpy(number, "???.");
  } else {
    std::snprintf(number, sizeof number, "%03d.", page);
  }
  std::string name = std::string(head) + number + (extension ? extension : "*");
  // The callers' buffers hold MAX_PATH characters; a longer extension is cut.
  name.resize(std::min<std::size_t>(name.size(), MAX_PATH - 1));
  std::memcpy(out, name.c_str(), name.size() + 1);
  return out;
}

LPSTR SplitPageDirSpec(LPCSTR page_dir, int* number) {
  // Each thread has its own buffer, so that two callers never change each other's answer.
  thread_local char buffer[MAX_PATH];
  PageDirSpec split = Split(page_dir ? page_dir : "");
  std::size_t n = std::min<std::size_t>(split.dir.size(), sizeof buffer - 1);
  std::memcpy(buffer, split.dir.data(), n);
  buffer[n] = '\0';
  if (number) *number = split.number;
  return buffer;
}

BOOL CreatePageDir(LPCSTR page_dir) {
  if (!page_dir) return FALSE;
  return CheckDirectory(Split(page_dir).dir.c_str(), TRUE) != 0;
}

BOOL DeletePageDir(LPCSTR page_dir) {
  if (!page_dir) return FALSE;
  return DeleteDirTree(Split(page_dir).dir.c_str());
}

int CountPageFiles(LPCSTR page_dir, int page_class) {
  if (!page_dir || !*page_dir) return -1;
  PageDirSpec split = Split(page_dir);
  int total = Count(split, page_class);
  if (page_class == 0) {
    int one_page = Count(split, 1);
    if (one_page > 1) total -= one_page - 1;
  }
  return total;
}

int CreatePageFile(LPCSTR page_dir, int page_class, LPCSTR extension) {
  if (!page_dir || !*page_dir || page_class < 1 || page_class > kMaxClass) return -1;
  PageDirSpec split = Split(page_dir);
  int page = page_class == 1 ? split.number : Count(split, page_class) + 1;
  if (page < 1 || page > kMaxPageFiles) return -1;
  std::string path = WithSlash(split.dir) + Pattern(page_class, page, extension ? extension : "");
  // CREATE_NEW: a page file that is already there (pages missing below it)
  // is never emptied; the creation fails instead.
  HANDLE file = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return -1;
  CloseHandle(file);
  return page;
}

int GetPageFileName(LPCSTR page_dir, int page_class, int page, LPSTR buffer, int size) {
  if (!page_dir || !*page_dir || !buffer || size <= 0 || page < 1 || page_class < 0 || page_class > kMaxClass) return -1;
  PageDirSpec split = Split(page_dir);
  std::string dir = WithSlash(split.dir);
  if (page_class == 0 && !PageOverClasses(split, page, page_class, page)) return -1;
  if (page_class == 1 && split.number > 0) page = split.number;
  if (page > kMaxPageFiles) return -1;
  std::vector<std::string> found = Matches(split.dir, Pattern(page_class, page, nullptr), 1);
  if (found.empty()) return -1;
  std::string path = dir + found.front();
  if (path.size() >= static_cast<std::size_t>(size)) return -1;
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return static_cast<int>(path.size());
}

int DeletePageFiles(LPCSTR page_dir, int page_class) {
  if (!page_dir || !*page_dir || page_class <= 0 || page_class > kMaxClass) return 0;
  PageDirSpec split = Split(page_dir);
  for (int page = 1; page <= kMaxPageFiles; ++page) {
    int number = page_class == 1 && split.number > 0 ? split.number : page;
    std::vector<std::string> found = Matches(split.dir, Pattern(page_class, number, nullptr), kMaxPageFiles);
    if (found.empty()) break;
    for (const std::string& name : found) DeleteFile((WithSlash(split.dir) + name).c_str());
  }
  return 1;
}

}  // extern "C"
