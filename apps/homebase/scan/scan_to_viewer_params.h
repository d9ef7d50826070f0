// The scan settings the main program hands the viewer: one program-wide
// record of ten signed 32-bit fields, carried as 40 little-endian bytes in
// WM_COPYDATA. It is the scanning library's ScanParameters, field by field.
#pragma once

#include <array>
#include <cstdint>

#include "platform/windows.h"
#include "scan/scanport/scanport.h"

namespace homebase {

struct ScanToViewerParams {
  std::int32_t x_resolution = 0;  // dots per inch
  std::int32_t y_resolution = 0;
  std::int32_t bits_per_pixel = 0;  // 1, 8 or 24
  std::int32_t image_class = 0;     // 5 bilevel, 6 grey or colour
  std::int32_t compression = 0;     // compression level code
  std::int32_t brightness = 0;      // 0-100
  std::int32_t scale = 0;           // percent
  std::int32_t ocr = 0;             // 1: run text recognition
  std::int32_t crop = 0;            // crop mode 0, 1 or 2
  std::int32_t reserved = 0;        // 0 for e-mail scans
};

inline constexpr std::size_t kScanToViewerParamsSize = 40;
using ScanToViewerBytes = std::array<std::uint8_t, kScanToViewerParamsSize>;

// The record's bytes as they cross to the viewer, field by field.
ScanToViewerBytes HandOverBytes(const ScanToViewerParams& params);
// What the scan dialog chose, as the scanning library fills it.
ScanToViewerParams FromScanParameters(const ScanParameters& chosen);

}  // namespace homebase
