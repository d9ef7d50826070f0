// The band bitmap descriptor. It never leaves a process, so it holds native
// pointers; kQXBitmapRecordSize is the size its users quote for it.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kQXBitmapRecordSize = 32;

struct QXBITMAP {
  std::uint16_t bmType;        // 0 for a memory bitmap
  std::uint16_t bmWidth;       // pixels
  std::uint16_t bmHeight;      // rows
  std::uint16_t bmWidthBytes;  // bytes per row of one plane (even)
  std::uint8_t bmPlanes;       // 1 or 3
  std::uint8_t bmBitsPixel;    // 1 or 8
  void* bmBits;                // rows one after the other; a row holds its planes in turn
  std::uint32_t bmPlaneSize;   // bmWidthBytes * bmHeight
  void* bmDevice;
  std::uint16_t bmSegmentIndex;
  std::uint16_t bmScanSegment;  // scan lines per segment
  std::uint16_t bmFillBytes;
};
