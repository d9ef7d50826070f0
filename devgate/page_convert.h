// The page files of the converting page handlers: creating the next page
// file of an upload, opening a page of a download, the type of a page by its
// extension, and closing a page file (an empty one is deleted).
#pragma once

#include <string>

#include "devgate/devgate.h"

namespace devgate {

// Page types of the image stream records.
inline constexpr int kPageTypeJpeg = 7;
inline constexpr int kPageTypePcx = 10;

// "jpg" 7, "pcx" 10 (either case), no text 0, anything else -1.
int PageTypeFromExt(LPCSTR extension);

// A page file being written: its handle and the path it was made at.
struct PageFile {
  HANDLE handle = INVALID_HANDLE_VALUE;
  std::string path;
  bool open() const { return handle != INVALID_HANDLE_VALUE; }
};

// Creates the next page file of `page_class` in `directory` and opens it for
// reading and writing. The page number (0 on failure) goes to *page.
PageFile CreateUploadPageFile(LPCSTR directory, int page_class, LPCSTR extension, WORD* page);
// Opens page `page` (counted over all classes) for reading; *count gets the
// number of page files. Its extension goes to `extension` when it fits in
// `size` characters with its end; one that does not fit is given as "?",
// which names no page type, rather than cut into one that might.
HANDLE OpenDownloadPageFile(LPCSTR directory, int page, LPSTR extension, int size, int* count);
// Closes the page file; deletes it when nothing was written to it.
void ClosePageFile(PageFile& file);

}  // namespace devgate
