// The page files of the converting page handlers.
#include <cstring>
#include <strings.h>

#include <string>
#include <vector>

#include "devgate/devgate_utils.h"
#include "devgate/page_convert.h"
#include "devgate/updn_types.h"

namespace devgate {

// Makes, finds, opens and deletes the page files of a directory, relying on CreatePageFile,
// GetPageFileName and CountPageFiles for the numbering. An upload gets a PageFile from
// CreateUploadPageFile, fills it through WritePageBytes and ends it with ClosePageFile, which
// deletes it if it stayed empty. Downloads open a page by its number over all classes, which class
// 0 stands for here.
int PageTypeFromExt(LPCSTR extension) {
  if (!extension || !*extension) return 0;
  if (strcasecmp(extension, "jpg") == 0) return kPageTypeJpeg;
  if (strcasecmp(extension, "pcx") == 0) return kPageTypePcx;
  return -1;
}

PageFile CreateUploadPageFile(LPCSTR directory, int page_class, LPCSTR extension, WORD* page) {
  PageFile file;
  if (page) *page = 0;
  if (!directory || !*directory) return file;
  int number = CreatePageFile(directory, page_class, extension);
  if (number < 1) return file;
  char path[MAX_PATH] = "";
  if (GetPageFileName(directory, page_class, number, path, sizeof path) < 0) return file;
  file.handle = CreateFile(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (!file.open()) return file;
  file.path = path;
  if (page) *page = static_cast<WORD>(number);
  return file;
}

HANDLE OpenDownloadPageFile(LPCSTR directory, int page, LPSTR extension, int size, int* count) {
  if (extension && size > 0) *extension = '\0';
  if (!directory || !*directory) return INVALID_HANDLE_VALUE;
  int pages = CountPageFiles(directory, 0);
  if (count) *count = pages;
  // Pages count from 1: with 3 files, 0 and 4 fail, and *count is already set to 3 by then.
  if (page < 1 || pages < page) return INVALID_HANDLE_VALUE;
  char path[MAX_PATH] = "";
  if (GetPageFileName(directory, 0, page, path, sizeof path) < 0) return INVALID_HANDLE_VALUE;
  if (extension && size > 0) {
    // A dot counts only after the last backslash, so "a.b\page" has no extension and
    // "a.b\page.jpg" has "jpg".
    const char* dot = std::strrchr(path, '.');
    const char* slash = std::strrchr(path, '\\');
    const char* text = dot && (!slash || dot > slash) ? dot + 1 : "";
    // "jpg" needs a size of 4; a size of 3 gives "?", and a size of 1 leaves the empty text.
    if (std::strlen(text) < static_cast<std::size_t>(size)) std::strcpy(extension, text);
    else if (size > 1) std::strcpy(extension, "?");
  }
  return CreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
}

VdiError WritePageBytes(HANDLE file, DWORD position, const BYTE* bytes, DWORD count) {
  // The converter chooses the position, which need not follow the last write.
  if (SetFilePointer(file, static_cast<LONG>(position), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
    return kUpDnSeek;
  }
  DWORD written = 0;
  if (!WriteFile(file, bytes, count, &written, nullptr) || written != count) return kUpDnFileWrite;
  return 0;
}

void ClosePageFile(PageFile& file) {
  if (!file.open()) return;
  // The size needs the open handle, while the deletion needs it closed: the file was opened
  // without delete sharing.
  DWORD size = GetFileSize(file.handle, nullptr);
  CloseHandle(file.handle);
  file.handle = INVALID_HANDLE_VALUE;
  // The file made for this page, by its path: a number counted over all
  // classes could name another class's page.
  if (size == 0 && !file.path.empty()) DeleteFile(file.path.c_str());
  file.path.clear();
}

void RemoveEmptyPageFiles(LPCSTR directory, int page_class) {
  if (!directory || !*directory || page_class < 1) return;
  char pattern[MAX_PATH] = "";
  PageFileNamePattern(pattern, page_class, 0, nullptr);
  std::string dir = SplitPageDirSpec(directory, nullptr);
  if (!dir.empty() && dir.back() != '\\') dir += '\\';
  // Names are collected first, so nothing is deleted while the search runs.
  std::vector<std::string> empty;
  WIN32_FIND_DATA found;
  HANDLE h = FindFirstFile((dir + pattern).c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    // A file of exactly 4 GB also has a low half of 0.
    if (found.nFileSizeLow == 0 && found.nFileSizeHigh == 0) empty.push_back(dir + found.cFileName);
  } while (FindNextFile(h, &found));
  FindClose(h);
  for (const std::string& path : empty) DeleteFile(path.c_str());
}

}  // namespace devgate
