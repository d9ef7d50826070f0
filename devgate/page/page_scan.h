// The image upload handler of Copy Scan (colour), HDS Up and Scan: its
// state per session, the crop image it feeds, and the post-processing of a
// scanned page.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "devgate/page/scan_color.h"
#include "devgate/updn/updn_types.h"
#include "devsupport/codecbox/codecbox.h"
#include "devgate/page/scan_crop_module.h"

namespace devgate {

// The crop image: a 9 by 15 inch bitmap file image in a file mapping (of
// the output file, or of the paging file), with pagetrim fed row by row.
// Lives from the scan parameters to the session's end.
struct ScanCropImage {
  std::string path;  // the crop file, deleted at the end; empty: paging file
  HANDLE file = INVALID_HANDLE_VALUE;
  HANDLE mapping{};
  BYTE* view = nullptr;
  std::size_t size = 0;
  WORD bits = 0;
  std::size_t pixelsAt = 0;  // offset of the pixels behind the palette
  std::size_t writeAt = 0;   // offset of the next row
  DWORD width = 0, rows = 0;
  HMODULE module{};
  CropFuncs funcs{};
  HGLOBAL instance{};
  ~ScanCropImage();
};

struct UpDnImageUpload {
  HANDLE file = INVALID_HANDLE_VALUE;
  bool wrote = false;
  CvtSession* cvt = nullptr;
  std::vector<BYTE> outBuf;
  // Pages of the paged file.
  WORD pageSlot = 0;
  DWORD pageStart = 0, pageHeaderAt = 0;
  bool pageHeaderKept = false;
  BYTE pageHeader[kPageFormatRecordSize] = {};
  bool pageBegun = false;
  // Rows of the conversion and of the page.
  DWORD rows = 0, estDpi = 0, rowRepeat = 1;
  DWORD bmpRows = 0, bmpWidth = 0;
  WORD page = 0;
  bool firstRow = true;
  RowTap tap{};
  UpDnRowDesc codecRow{}, outRow{};
  std::vector<BYTE> outRowBuf;
  DWORD rowStride = 0;
  DWORD codecKind = 0;
  CropRow cropRow{};
  ScanColor color;
  bool peekToggle = false;
  std::unique_ptr<ScanCropImage> crop;
  bool cropOff = false;  // pagetrim failed a row: no more rows for it
};

UpDnImageUpload& ImageUploadOf(UpDnSession& s);

// Sets up the crop image for a Scan at 300 dpi or less (-1939 otherwise, or
// when it cannot be made; the scan goes on without it).
VdiError SetUpCropImage(UpDnSession& s);

// One converted row into the crop image and pagetrim.
void FeedCropImage(UpDnImageUpload& u, const BYTE* output_row, DWORD bytes);

}  // namespace devgate
