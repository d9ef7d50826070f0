// Straightens a page by the measured angle and keeps the content box, writing
// the result over the page itself, first row at the start of the page bits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "devsupport/pagetrim/pagetrim.h"

namespace pagetrim {

struct RotateCropRequest {
  std::uint8_t* bits = nullptr;  // rows of rowPixels pixels, `stride` bytes apart
  int rowPixels = 0;
  int rows = 0;
  std::size_t stride = 0;
  int bytesPerPixel = 1;         // 1 grey, 3 B, G, R
  double angleDegrees = 0;
  int top = 0, left = 0, bottom = 0, right = 0;  // on the straightened canvas
  ICDPROGRESSPROC progress = nullptr;
  LONG_PTR progressValue = 0;
};

struct RotateCropResult {
  bool ok = false;
  int width = 0;
  int height = 0;
  std::uint32_t imageSize = 0;
  int scratchRows = 0;  // rows the ring held back
};

// Output rows are made up to a multiple of 4 bytes with zero bytes. Fails,
// leaving the page untouched, when the box does not fit the canvas or the
// page, or when memory for the row buffers cannot be had.
RotateCropResult RotateAndCrop(const RotateCropRequest& request);

// Rows the scratch ring must hold back so that no output row overwrites source
// rows that later output rows still read.
class Rotation;
int ScratchRowsNeeded(const Rotation& rotation, int top, int rows, std::size_t outStride,
                      std::size_t srcStride);

}  // namespace pagetrim
