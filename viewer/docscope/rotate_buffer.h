// The viewer's any-angle rotation engine: turns a raster of one-byte (grey) or
// three-byte (colour) pixels by any angle into the bounding box of the turned
// picture, with the uncovered corners in a background colour, by nearest pixel
// or bilinear blend, into a new buffer, a caller's buffer or in place.
//
// Layouts: top-down (bottomUp 0) rows are width x bytesPerPixel bytes, row 0 at
// the top; bottom-up (bottomUp non-zero) rows are padded to a multiple of 4
// bytes, row 0 at the bottom. A positive angle (degrees) turns the picture
// counter-clockwise as displayed in either layout. The background is stored as
// the bytes c1 c2 c3 top-down and c3 c2 c1 bottom-up; a grey pixel takes c1.
//
// RotateBuffer(source, destination, width, height, bytesPerPixel, angle,
//              smoothing, mode, bottomUp, clipTop, clipLeft, clipBottom,
//              clipRight, c1, c2, c3, outWidth, outHeight)
//   clip: output pixels, inclusive, as displayed; a clipTop with bit 15 set is
//   the whole output. A negative left counts as 0, bottom and right are cut to
//   the last output row and column.
//   mode 0: write into destination; when it is null, a new buffer is taken with
//           std::malloc, which the caller frees with std::free.
//   mode 1: in place in source. The engine cannot check the buffer: it must
//           hold at least max(source bytes, RotateOutputSize(...).bytes).
//           A caller that cannot promise this uses mode 4.
//   mode 2: in place when the output fits the source's unpadded bytes
//           (width x height x bytesPerPixel); otherwise a new buffer from
//           std::malloc is returned and source is freed with std::free after
//           the rotation completed, so a mode-2 source must come from
//           std::malloc.
//   mode 3: in place; when the output does not fit the source's unpadded
//           bytes, the clip window shrinks about its centre until it does.
//   mode 4: as mode 1 when the output fits the source's unpadded bytes;
//           otherwise nothing is written, source is returned and the out
//           sizes are the source's.
//   Output rows are contiguous from the buffer's first byte, each the clipped
//   width x bytesPerPixel bytes, bottom-up ones followed by zero bytes up to a
//   multiple of 4. The out sizes get the clipped output size.
//   Returns the buffer holding the output, or null when the call is refused:
//   width or height outside 1..32767, a source row (padded) above 32767 bytes,
//   an output side above 32767, bytesPerPixel other than 1 or 3, a null source,
//   a mode outside 0..4, an angle that is not finite or too large to normalise,
//   or memory that cannot be had. A refused call writes nothing, frees nothing
//   of the caller's and sets both out sizes to 0. A clip window that selects
//   no pixel is not refused: the buffer is returned (a mode-0 call without a
//   destination gets a one-byte block to free), with out sizes 0 and nothing
//   written.
//
// PlanRowQueue(width, height, bitsPerPixel, angle, bottomUp, clipTop,
//              clipLeft, clipBottom, clipRight)
//   The number of output rows an in-place rotation by the normalised angle
//   (degrees, memory rows) holds back so that no output row overwrites source
//   bytes a later row still reads; the clip is in memory rows. RotateBuffer
//   raises it where the rows it actually reads need more.
//
// RotateOutputSize(width, height, bytesPerPixel, angle, smoothing, bottomUp)
//   The whole output's size, row length and byte count exactly as RotateBuffer
//   computes them; ok is false where RotateBuffer would refuse the call.
#pragma once

#include <cstddef>

#include "platform/base/wintypes.h"

namespace docscope {

void* RotateBuffer(void* source, void* destination, SHORT width, SHORT height, SHORT bytesPerPixel, float angle,
                   SHORT smoothing, SHORT mode, SHORT bottomUp, SHORT clipTop, SHORT clipLeft, SHORT clipBottom,
                   SHORT clipRight, BYTE c1, BYTE c2, BYTE c3, SHORT* outWidth, SHORT* outHeight);

int PlanRowQueue(SHORT width, SHORT height, SHORT bitsPerPixel, float angle, SHORT bottomUp, SHORT clipTop,
                 SHORT clipLeft, SHORT clipBottom, SHORT clipRight);

struct RotatedSize {
  bool ok = false;
  int width = 0;
  int height = 0;
  int rowBytes = 0;        // with padding in the bottom-up layout
  std::size_t bytes = 0;   // rowBytes x height
};

RotatedSize RotateOutputSize(SHORT width, SHORT height, SHORT bytesPerPixel, float angle, SHORT smoothing,
                             SHORT bottomUp);

}  // namespace docscope
