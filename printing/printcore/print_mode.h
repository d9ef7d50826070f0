// The print mode: how a page is printed (resolutions, dyes, raster kind). A
// 122-byte record in capability files and page descriptions; in memory a
// native structure, read and written field by field.
#pragma once

#include <cstdint>

#include "printing/printcore/printcore_api.h"

inline constexpr std::uint32_t kPrintModeRecordSize = 122;

// One dye (component): 0 is black, 1 to 5 the colours in plane order.
struct PrintModeDye {
  std::uint16_t xResolution;
  std::uint16_t yResolution;
  std::uint32_t depthCode;     // 1 two levels, 16 three, 32 four, 128 eight; 0 not used
  std::uint8_t bitsPerPixel;   // 0 when the dye is not used
};

struct PRINTCORE_API PrintMode {
  std::uint16_t modeId;                          // 0
  std::uint16_t flags;                           // 2: bit 3 disable depletion, bit 4 mid-page switch
  std::uint16_t kResolutionX, kResolutionY;      // 4, 6
  std::uint16_t colorResolutionX, colorResolutionY;  // 8, 10
  std::uint16_t componentCount;                  // 12: 1, 3, 4 or 6
  std::int16_t colorDepthKind;                   // 14
  std::int32_t modeType;                         // 18
  std::int32_t modeEntrySelector;                // 22
  PrintModeDye dyes[6];                          // 26: 8 bytes each; bits per pixel at 74 + dye
  std::uint16_t mediaIndex;                      // 96
  std::uint16_t colorDoubling;                   // 98: bit 0
  // Kept in the record's spare bytes (100-121 are otherwise zero):
  std::uint16_t blackPlaneKind;                  // 100: 0 no black plane, 1 one 1-bit plane
  std::uint16_t bandCount;                       // 102: bands a page is cut into

  // Bits per pixel of the first colour dye in use, 0 when none.
  std::uint32_t getDyeInfoCMYBitDepth() const;
  bool isDisableFWDepletion() const { return (flags & 0x0008) != 0; }
  bool isMidPageModeSwitchAllowed() const { return (flags & 0x0010) != 0; }
};

PRINTCORE_API void ReadPrintMode(const std::uint8_t* record, PrintMode* mode);
PRINTCORE_API void WritePrintMode(const PrintMode& mode, std::uint8_t* record);

// A print mode query.
class PRINTCORE_API GetPrintModeParams {
 public:
  GetPrintModeParams() = default;  // media -1, colour metric 0, pens 4, quality 3
  void setMediaType(std::int16_t media) { mediaType = media; }
  void setOutputQuality(std::int16_t quality) { outputQuality = quality; }
  void setPageColorMetric(std::int16_t metric) { pageColorMetric = metric; }
  void setAvailablePens(std::int16_t pens) { availablePens = pens; }

  std::int16_t mediaType = -1;
  std::int16_t pageColorMetric = 0;
  std::int16_t availablePens = 4;
  std::int16_t outputQuality = 3;
};

class PRINTCORE_API PrintModeTypeMapper {
 public:
  static std::int32_t pageType(std::int32_t greyscale, std::int32_t colour, std::int32_t colourClass);
  static std::int32_t pensType(std::int32_t penCombination);
  static std::int32_t qualityType(std::int32_t printQuality);
};
