/*
 * Rotates a page and writes the content box back over the same memory, which is also the source
 * being read. ScratchRowsNeeded works out beforehand how many finished rows must wait before the
 * page bytes under them are no longer needed. RotateAndCrop holds that many in a ring, writes the
 * oldest when the ring is full and flushes the rest at the end. The checks and the buffer
 * allocations come before the first write.
 */
#include "devsupport/pagetrim/rotate_crop.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <vector>

#include "devsupport/pagetrim/rotation.h"

namespace pagetrim {

int ScratchRowsNeeded(const Rotation& rotation, int top, int rows, std::size_t outStride,
                      std::size_t srcStride) {
  // Output row j may be written once the rows still to be made read nothing
  // below its end. lowest[i]: lowest source byte read by output rows i .. n-1.
  std::vector<std::size_t> lowest(rows + 1, SIZE_MAX);
  // Filled from the end so that each entry covers its own row and all later ones. A row that reads
  // no source gets SIZE_MAX and holds nothing back.
  for (int i = rows - 1; i >= 0; --i) {
    const int row = rotation.LowestSourceRow(top + i);
    const std::size_t byte = row == INT_MAX ? SIZE_MAX : static_cast<std::size_t>(row) * srcStride;
    lowest[i] = std::min(lowest[i + 1], byte);
  }
  int k = 0;
  int i = 0;  // the output row after whose making row j can be written
  // With strides of 100 and three rows whose lowest source rows are 1, 0 and 2, row 0 would end at
  // byte 100 while row 1 still reads byte 0, so it waits for row 1 and k is 1. Row 1 ends at 200
  // and row 2 reads from 200, so it need not wait. The end grows with j, so i never has to go
  // back.
  for (int j = 0; j < rows; ++j) {
    i = std::max(i, j);
    while (i + 1 < rows && lowest[i + 1] < (static_cast<std::size_t>(j) + 1) * outStride) ++i;
    k = std::max(k, i - j);
  }
  return k;
}

RotateCropResult RotateAndCrop(const RotateCropRequest& rq) {
  RotateCropResult result;
  if (!rq.bits || rq.rows <= 0 || rq.rowPixels <= 0) return result;
  static const std::uint8_t kWhite[3] = {255, 255, 255};
  Rotation rotation;
  if (!rotation.SetUp(rq.bits, rq.rowPixels, rq.rows, rq.stride, rq.bytesPerPixel, true,
                      rq.angleDegrees, kWhite)) {
    return result;
  }
  const int B = rq.bytesPerPixel;
  const int top = rq.top, left = rq.left;
  // The box may reach past the canvas at the bottom or right and is cut there; a negative top or
  // left, or a box left empty, is refused.
  const int bottom = std::min(rq.bottom, rotation.outputHeight() - 1);
  const int right = std::min(rq.right, rotation.outputWidth() - 1);
  if (top < 0 || left < 0 || bottom < top || right < left) return result;
  const int n = bottom - top + 1;
  const int width = right - left + 1;
  const std::size_t outStride = (static_cast<std::size_t>(width) * B + 3) / 4 * 4;
  if (outStride * n > rq.stride * rq.rows) return result;  // would not fit the page

  const int k = ScratchRowsNeeded(rotation, top, n, outStride, rq.stride);
  std::vector<std::uint8_t> rowBuffer;
  std::vector<std::uint8_t> scratch;
  try {
    rowBuffer.resize(static_cast<std::size_t>(rotation.outputWidth()) * B);
    scratch.resize(static_cast<std::size_t>(k) * outStride);
  } catch (const std::bad_alloc&) {
    return result;
  }

  int written = 0;
  // Copies the whole stride, so a ring row must have its zero padding before it gets here.
  auto write = [&](const std::uint8_t* row) {
    std::memcpy(rq.bits + static_cast<std::size_t>(written) * outStride, row, outStride);
    ++written;
  };
  // For 95 rows the callback comes after every 9. Below 10 rows the interval is 0, so it comes
  // before every row, the first included.
  const int interval = n / 10;
  int counter = 0;
  int made = 0;
  int ringStart = 0, ringCount = 0;
  // Starts at canvas row 0, not at top: the rotation advances one row per call, so the rows above
  // the box must be skipped one by one.
  for (int r = 0; r <= bottom; ++r) {
    if (r < top) {
      rotation.SkipRow();
      continue;
    }
    if (rq.progress && counter >= interval) {
      rq.progress(n, made, rq.progressValue);
      counter = 0;
    }
    // The new row is read out of the page before anything is written in this pass. When output row
    // j goes out, rows up to j + k have thus been made, which is what k was computed for.
    rotation.NextRow(rowBuffer.data());
    std::uint8_t* out;
    if (k == 0) {
      out = nullptr;
    } else if (ringCount == k) {
      // The oldest row must reach the page before its slot is given to the new one.
      write(scratch.data() + static_cast<std::size_t>(ringStart) * outStride);
      out = scratch.data() + static_cast<std::size_t>(ringStart) * outStride;
      ringStart = (ringStart + 1) % k;
    } else {
      out = scratch.data() + static_cast<std::size_t>((ringStart + ringCount) % k) * outStride;
      ++ringCount;
    }
    if (!out) {
      // Written straight over the page: the row buffer holds the row already.
      std::uint8_t* dest = rq.bits + static_cast<std::size_t>(written) * outStride;
      std::memmove(dest, rowBuffer.data() + static_cast<std::size_t>(left) * B, static_cast<std::size_t>(width) * B);
      std::memset(dest + static_cast<std::size_t>(width) * B, 0, outStride - static_cast<std::size_t>(width) * B);
      ++written;
    } else {
      std::memcpy(out, rowBuffer.data() + static_cast<std::size_t>(left) * B, static_cast<std::size_t>(width) * B);
      std::memset(out + static_cast<std::size_t>(width) * B, 0, outStride - static_cast<std::size_t>(width) * B);
    }
    ++made;
    ++counter;
  }
  // Oldest first, to keep the page in order. With k at 0 the ring is empty, so the modulo is never
  // evaluated.
  for (int i = 0; i < ringCount; ++i) write(scratch.data() + static_cast<std::size_t>((ringStart + i) % k) * outStride);
  if (rq.progress) rq.progress(n, n, rq.progressValue);

  result.ok = true;
  result.width = width;
  result.height = n;
  result.imageSize = static_cast<std::uint32_t>(outStride * n);
  result.scratchRows = k;
  return result;
}

}  // namespace pagetrim
