// Types of a page that pass between the graphics driver, the printer object
// library and the encapsulator. They never leave a process, so they are native
// records; sizes the page descriptions quote are kept as constants.
#pragma once

#include <cstdint>

#include "printing/printcore/paper_format.h"
#include "printing/printcore/print_mode.h"

class PageScanInfo;

inline constexpr std::uint32_t kPublicPageDataSize = 1292;

// The page description the graphics driver fills.
struct PUBLICPAGEDATA {
  std::uint16_t printQuality;     // 0, 1, 2
  std::uint16_t useImagingMode;
  std::uint16_t greyScale;
  std::uint16_t mediaType;
  std::uint16_t imagingMode;
  std::uint16_t setupValue10;
  std::uint32_t setupValue12;
  std::uint32_t photoPen;
  std::uint16_t penKind;
  std::uint16_t expectedPen;
  std::uint16_t installedPens;
  std::uint16_t pageFlags26;
  std::uint16_t paperSize;
  std::uint16_t orientation;      // 1 portrait, 2 landscape
  std::uint32_t pageBlank;
  PAPERFORMAT pageFormat;
  PAPERFORMAT colorFormat;
  PAPERFORMAT kFormat;
  PrintMode printMode;
  std::int16_t kResolution[2];
  std::int16_t colorResolution[2];
  std::int16_t pageResolution[2];
  std::uint32_t subSampling;
  std::uint32_t palette[256];
  std::uint16_t colorClass;
  PageScanInfo* pageScanInfo;
  std::uint32_t pageLoaded;
  std::uint32_t reserved1280;
  std::uint32_t modeFlag;
  std::int16_t customWidth;
  std::int16_t customLength;
};

// One raster component: resolutions and depth code (1 two levels, 16 three,
// 32 four, 128 eight; 2 and 64 one-plane codes too).
struct RasterComponent {
  std::uint16_t xResolution;
  std::uint16_t yResolution;
  std::uint32_t depthCode;
};

// The raster format the band pipeline hands to ConfigureRaster: component 0 is
// black (unused with 3 components), 1 to 5 the colours in plane order.
struct RasterPlaneFormat {
  std::int16_t componentCount;  // 1, 3, 4 or 6
  RasterComponent components[6];
  std::uint16_t trailer;
};

// Whether two formats are the same, field by field (the trailer included).
bool SameRasterFormat(const RasterPlaneFormat& a, const RasterPlaneFormat& b);

// A plane row for mirroring.
struct TQXRaster {
  std::uint8_t* data;
  std::uint16_t widthBytes;
  std::uint16_t dirtyStart;
  std::uint16_t dirtyLength;
};

// The device state FindState fills.
struct DEVSTATE {
  std::uint32_t inJob;         // cleared on a job end or cancel
  std::uint32_t answered;      // set to 1 at every query
  std::uint32_t cleared;       // set to 0 at every query
  std::uint32_t alertCode;     // the detail field: the current alert code
  std::uint16_t progress;
  std::uint32_t value3;        // value of kind 3
  std::uint32_t value6;        // value of kind 6
  char16_t text4[32];          // 64 bytes: text of kind 4
  char16_t text5[32];          // 64 bytes: text of kind 5
  std::uint32_t eventCode;     // 5 page or job finished, 100 job ended
  std::uint32_t statusLevel;   // 1 or 2
  std::uint8_t inkLevel[4];    // percent: black, cyan, magenta, yellow
  std::uint32_t inkExpired[4];
  std::uint32_t printheadExpired[4];
  std::uint8_t penKind[4];     // the pens' classes, black, cyan, magenta, yellow (0: no known pen)
  char supplyText[4][32];      // the supply page's texts (left empty)
};

enum CANCEL_STATE : std::int32_t { kCancelNone = 0, kCancelRequested = 1 };
enum DRIVER_MODE : std::int32_t { kDriverModeNormal = 0, kDriverModeAbort = 1 };
