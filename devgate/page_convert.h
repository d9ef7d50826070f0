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
// Writes `count` bytes to a page file at `position`: 0, -286 or -267.
VdiError WritePageBytes(HANDLE file, DWORD position, const BYTE* bytes, DWORD count);
// Closes the page file; deletes it when nothing was written to it.
void ClosePageFile(PageFile& file);
// Deletes the empty page files of `page_class` in `directory`: what a
// transfer whose process ended in the middle of a page left behind, which
// would stand for a page in every count of the directory.
void RemoveEmptyPageFiles(LPCSTR directory, int page_class);

struct UpDnSession;

// The page file of the session's page (its handle in `file`).
void TakePageFile(UpDnSession& s, const PageFile& file);
// The page's logs (`conv.dataLog`, the payloads of the received data
// records as they arrived; `conv.outputLog`, the converted output): a log
// is created anew for the page and closed at its end. False when the file
// cannot be created (the log stays closed).
bool OpenConversionLog(HANDLE& log, LPCSTR path);
// Appends to a log while it is open; a failed write closes it.
void AppendConversionLog(HANDLE& log, const BYTE* bytes, DWORD count);
// Ends the session's page: closes its pipelines, its logs and its page file
// (deleted when empty). Always 0.
VdiError EndCurrentIPPage(UpDnSession& s, LPCSTR page_dir);
// Uploads: walks `count` bytes of image stream records in the packet buffer
// (page format 36 bytes, data 4 + n, page end 12), converting the data into
// the page file; `new_page` starts each page, also after a page end in the
// same bytes. Each data record's payload is logged as it came, then
// bit-reversed in place when the session's fax setting is on. -266 for a
// record of another type, -1813 for one longer than the bytes left.
using IpNewPageFn = VdiError (*)(UpDnSession& s, const BYTE* record);
VdiError ConsumeImageDataRecs(UpDnSession& s, IpNewPageFn new_page, DWORD count);
// Converts one data record's payload, or with none flushes the pipeline;
// the output goes to the page file and to the converted-output log.
VdiError FeedUploadData(UpDnSession& s, const BYTE* record);
// The printable page length of the device's paper in 2400ths of an inch,
// with the pen class, object 34's value and seven margins of the paper from
// the product INI ("Margin<paper>" of "Model <model>", else of "Product
// Baselines"); each out address may be null, and the first is set to 0.
inline constexpr int kPageMargins = 7;
LONG GetPageGeometry(const UpDnSession& s, DWORD* value1, DWORD* pen_class, SHORT* margins, DWORD* object34);
// Downloads: converts the page file into the data record `record` (its
// payload after the 4-byte head) within `space` bytes; the payload length.
// Without a record, only parses the page file's header: the status.
VdiError FeedDownloadData(UpDnSession& s, BYTE* record, DWORD space);

}  // namespace devgate
