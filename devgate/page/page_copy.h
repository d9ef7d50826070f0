// The copy page handlers: Copy Scan crops, scales and re-encodes the
// scanned pages into class-5 page files; Copy Print sends those files back
// to the device's printer as raster records, copy by copy, in collate or
// page order. What the handlers keep per session lives in UpDnCopyPages,
// so that two copies in one process never share their geometry or limits.
#pragma once

#include <array>
#include <vector>

#include "devgate/page/imgp_processor.h"
#include "devgate/updn/updn_types.h"

namespace devgate {

inline constexpr int kCopyPageClass = 5;
inline constexpr WORD kCopyKindText = 0, kCopyKindPhoto = 1, kCopyKindColour = 2, kCopyKindColourPhoto = 3;

struct UpDnCopyPages {
  // Copy Scan: the device's scan width (pixels) and length (rows), taken at
  // the start of the session.
  DWORD scanWidth = 0, scanLength = 0;
  // Copy Print: the largest data record of the current page, head included.
  DWORD recordLimit = 0;
  // Copy Print of a colour kind: the session holds a count of the colour
  // copy processor, which its end gives back.
  bool colourProcessor = false;
  // The current page's own copies of the step lists.
  IpStepList steps, thumbSteps;
  // The conversion's buffer (the session's outBuf points into it).
  std::vector<BYTE> out;
};

// The factor of each of the two scale steps at `zoom` percent, in 8.24:
// together they scale by zoom / 100. 0 for zoom 0, which has none.
DWORD CopyScaleFactor(WORD zoom);
// The four crop values (left, right, top rows, rows kept) of a copy page at
// `zoom` (above 0), from the device's scan geometry, the paper's top margin
// (2400ths of an inch) and the page's vertical resolution (dots per inch).
std::array<DWORD, 4> CopyCropValues(WORD zoom, DWORD scan_width, DWORD scan_length, LONG top_margin, LONG y_dpi);

// The next page and copy of a copy print once a page was sent: without
// collate each page `copies` times in turn, with collate the pages from the
// last to the first for each copy. False when the job has no more pages.
bool NextCopyPage(bool collate, WORD copies, WORD page_count, WORD& page, WORD& copy_no);

// The step lists of a copy kind (above 3: none, an empty list), and the
// step whose write peek feeds the page's thumbnail.
IpStepList CopyScanSteps(WORD kind);
IpStepList CopyPrintSteps(WORD kind, bool resize);
std::size_t CopyScanThumbFeed(WORD kind);
inline constexpr std::size_t kCopyPrintThumbFeed = 0;  // the decoder
// The thumbnail pipeline's steps and the feed's peek put in place.
void SetCopyThumbnail(UpDnCopyPages& pages, WORD kind, std::size_t feed);

// Page starts of the handlers (page_copy_scan.cpp, page_copy_print.cpp).
VdiError StartNewCopyUpPage(UpDnSession& s, const BYTE* record);
// The size of the opened page file; 0 when the directory has no page
// `s.page`.
VdiError StartNewCopyDnPage(UpDnSession& s);

// The page status object's value: copies, copy number, page, a byte each
// from the top.
void SetCopyPageStatus(UpDnSession& s, WORD page);
// Whether the session's device has the product customization at `offset`.
bool CopyCustomization(const UpDnSession& s, std::size_t offset);

// Empties a copy's page directory (the directory of `page_dir` as the page
// file functions split it): deletes its page files "CL?PG???.*" and then the
// directory when nothing else is left in it. A drive's root, or a path
// that names no directory below one, is refused (FALSE).
BOOL ClearCopyPageDir(LPCSTR page_dir);

}  // namespace devgate
