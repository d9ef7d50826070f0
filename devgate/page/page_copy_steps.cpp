// The copy pages' step lists and the arithmetic of their parameters: the
// scale factor of a zoom, the crop of a page and the order of the pages.
#include <cmath>

#include "devgate/page/page_copy.h"

namespace devgate {
namespace {

IpStep Step(DWORD code, std::initializer_list<DWORD> params = {}) {
  IpStep s{};
  s.code = code;
  std::size_t i = 0;
  for (DWORD p : params) s.params[i++] = p;
  return s;
}

constexpr DWORD kOne824 = 0x1000000;
constexpr DWORD kScanThreshold = 128;
constexpr DWORD kPhotoLevels = 0x00140014;   // levels: 20 cut at each end
constexpr DWORD kPrintGamma = 0x00050000;    // gamma 5.0 before the threshold

}  // namespace

DWORD CopyScaleFactor(WORD zoom) {
  if (zoom == 0) return 0;
  if (zoom == 100) return kOne824;
  return static_cast<DWORD>(std::sqrt(zoom / 100.0) * 16777216.0);
}

std::array<DWORD, 4> CopyCropValues(WORD zoom, DWORD scan_width, DWORD scan_length, LONG top_margin, LONG y_dpi) {
  if (zoom == 100) {
    LONG rows = top_margin > 0 && y_dpi > 0 ? static_cast<LONG>(static_cast<long long>(top_margin) * y_dpi / 2400) : 0;
    return {0, 0, static_cast<DWORD>(rows), 0};
  }
  if (zoom < 100 || zoom == 0) return {0, 0, 0, 0};
  DWORD kept = scan_width * 100u / zoom;
  DWORD side = (scan_width - kept) / 2;
  return {side, side, 0, scan_length * 100u / zoom};
}

bool NextCopyPage(bool collate, WORD copies, WORD page_count, WORD& page, WORD& copy_no) {
  if (collate) {
    if (--page == 0) {
      page = page_count;
      ++copy_no;
    }
  } else if (++copy_no > copies) {
    ++page;
    copy_no = 1;
  }
  return page >= 1 && page <= page_count && copy_no <= copies;
}

IpStepList CopyScanSteps(WORD kind) {
  switch (kind) {
    case kCopyKindText:
      return {Step(X_JPG_DECODE), Step(X_CROP), Step(X_SCALE), Step(X_SCALE), Step(X_GRAY_2_BI, {kScanThreshold}),
              Step(X_PCX_ENCODE)};
    case kCopyKindPhoto:
      return {Step(X_JPG_DECODE), Step(X_CROP), Step(X_TABLE, {6, kPhotoLevels}), Step(X_SCALE), Step(X_SCALE),
              Step(X_JPG_ENCODE)};
    case kCopyKindColour:
    case kCopyKindColourPhoto:
      return {Step(X_JPG_DECODE), Step(X_CROP), Step(X_SCALE), Step(X_SCALE), Step(X_JPG_ENCODE)};
    default: return {};
  }
}

IpStepList CopyPrintSteps(WORD kind, bool resize) {
  switch (kind) {
    case kCopyKindText: return {Step(X_PCX_DECODE)};
    case kCopyKindPhoto:
      if (resize) return {Step(X_JPG_DECODE), Step(X_TABLE, {2, kPrintGamma}), Step(X_GRAY_2_BI)};
      return {Step(X_JPG_DECODE), Step(X_JPG_ENCODE)};
    case kCopyKindColour:
    case kCopyKindColourPhoto: return {Step(X_JPG_DECODE)};
    default: return {};
  }
}

std::size_t CopyScanThumbFeed(WORD kind) {
  // Text copies show the thresholded page, the others the scaled one.
  return kind == kCopyKindColour || kind == kCopyKindColourPhoto ? 3 : 4;
}

}  // namespace devgate
