// The row queue: the planned number of held-back rows, the check of that plan
// against the rows each output row reads, and the loop writing rows through it.
//
// With N rows held back, N > 0, the writes made before row k is produced are
// rows 0 .. k - N; without a queue they are rows 0 .. k - 1, the same as with
// one row held. Writes must stay below the first source byte that row k or a
// later row reads.
#include "viewer/docscope/row_queue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "viewer/docscope/rotate_buffer.h"
#include "viewer/docscope/rotate_rows.h"
#include "viewer/docscope/rotate_spans.h"

namespace docscope::rotate_detail {

int RaiseQueueRows(const RotateContext& ctx, const Window& window, int sourceRowLength, int outputRowLength,
                   int planned) {
  const int rows = window.rows();
  std::vector<std::int64_t> firstRead(static_cast<std::size_t>(rows));
  for (int k = 0; k < rows; ++k) {
    const int lowest = LowestSourceRow(SpansOfRow(ctx, window.top + k, window.left, window.right));
    firstRead[k] = lowest < 0 ? std::numeric_limits<std::int64_t>::max() : std::int64_t{lowest} * sourceRowLength;
  }
  std::int64_t stillRead = std::numeric_limits<std::int64_t>::max();
  std::int64_t needed = 0;
  // Going backwards makes stillRead the first source byte that row k or a later one reads. Rows 0
  // .. k - N must end by then, so N is at least k + 1 - stillRead / outputRowLength. For k = 5,
  // stillRead = 250 and rows of 100 bytes that is 6 - 2 = 4: rows 0 and 1 are out (200 bytes),
  // where N = 3 would have let out 300.
  for (int k = rows - 1; k >= 0; --k) {
    stillRead = std::min(stillRead, firstRead[k]);
    needed = std::max(needed, k + 1 - stillRead / outputRowLength);
  }
  // A need of one row is met without a queue too, so a plan of 0 stays 0.
  if (needed <= 1 || planned >= needed) return std::min(planned, rows);
  return static_cast<int>(std::min<std::int64_t>(needed, rows));
}

void WriteRows(const RotateContext& ctx, const Window& window, int outputRowLength, BYTE* output, BYTE* queue,
               int queueRows, BYTE* rowBuffer) {
  const int pixelBytes = window.columns() * ctx.bytesPerPixel;
  const std::size_t padding = static_cast<std::size_t>(outputRowLength - pixelBytes);
  const std::size_t rowLength = static_cast<std::size_t>(outputRowLength);
  const int rows = window.rows();
  const auto produce = [&](int k, BYTE* into) {
    ProduceRow(ctx, window.top + k, window.left, window.right, into);
    if (padding) std::memset(into + pixelBytes, 0, padding);
  };
  if (queue == nullptr) {
    for (int k = 0; k < rows; ++k) {
      BYTE* at = output + k * rowLength;
      if (rowBuffer == nullptr) {
        produce(k, at);
      } else {
        produce(k, rowBuffer);
        std::memcpy(at, rowBuffer, rowLength);
      }
    }
    return;
  }
  int written = 0;
  for (int k = 0; k < rows; ++k) {
    BYTE* slot = queue + static_cast<std::size_t>(k % queueRows) * rowLength;
    // The slot still holds row k - queueRows, which must go out before produce overwrites it: with
    // queueRows = 3, row 0 leaves slot 0 just before row 3 enters it.
    if (k >= queueRows) {
      std::memcpy(output + written * rowLength, slot, rowLength);
      ++written;
    }
    produce(k, slot);
  }
  // The rows still held go out in order; when the queue is as long as the window, that is all of
  // them.
  for (; written < rows; ++written)
    std::memcpy(output + written * rowLength, queue + static_cast<std::size_t>(written % queueRows) * rowLength,
                rowLength);
}

}  // namespace docscope::rotate_detail

namespace docscope {

int PlanRowQueue(SHORT width, SHORT height, SHORT bitsPerPixel, float angle, SHORT bottomUp, SHORT clipTop,
                 SHORT clipLeft, SHORT clipBottom, SHORT clipRight) {
  using rotate_detail::RowLength;
  if (angle == 0 || angle == 360) return 0;
  const int rows = clipBottom - clipTop + 1;
  // Adding 360 to a very large angle may leave it unchanged, and the loops below would then never
  // end. Such an angle, like an infinite one or NaN, holds back the whole window.
  if (!std::isfinite(angle) || angle + 360.0f == angle || angle - 360.0f == angle) return std::max(rows, 0);
  while (angle < 0) angle = angle + 360.0f;
  while (angle >= 360.0f) angle = angle - 360.0f;
  if (angle == 0) return 0;
  // The cosine is zero or negative here, so source rows do not rise down the output; the formulas
  // below also divide by it.
  if (angle >= 90 && angle <= 270) return std::max(rows, 0);

  const int bytes = bitsPerPixel / 8;
  const int clipWidth = clipRight - clipLeft + 1;
  const float G = static_cast<float>(RowLength(clipWidth, bytes, bottomUp != 0));
  const float F = static_cast<float>(RowLength(width, bytes, bottomUp != 0));
  const double radians = angle * 0.017453292519944444;
  const float s = static_cast<float>(std::sin(radians)), c = static_cast<float>(std::cos(radians));
  const float W = width, H = height;
  float yT, yL;
  if (angle < 90) {
    const float x = clipLeft;
    yT = W * s - x * s / c;
    yL = W * s + x * c / s;
  } else {
    const float x = clipRight;
    yT = -H * s * s / c - x * s / c;
    yL = H * c - W / s + x * c / s;
  }
  float M = clipBottom;
  if (clipWidth < W / c) {
    // M is the row where the lead peaks. The source row rises by c per output row between yT and
    // yL and by 1 / c after yL, so the lead turns where that outruns the clip's width. With W =
    // 100 and c = 0.8, a clip 90 wide peaks at yL (80 <= 90 < 125) and one 70 wide at yT. A clip
    // of 125 or more peaks at its bottom row.
    M = (c * W <= clipWidth) ? yL : yT;
    if (clipTop > M) M = clipTop;
    if (clipBottom < M) M = clipBottom;
  }
  const auto lead = [&](float q) {
    float R = 0;
    if (q <= yT) {
      R = 0;
    } else if (q <= yL) {
      R = c * (q - yT);
    } else {
      R = c * (yL - yT) + (q - yL) / c;
    }
    // In bytes: the output through row q, less the source rows before the one it reads.
    return (q - clipTop + 1) * G - std::trunc(R) * F;
  };
  const float whole = std::trunc(M);
  float S = lead(whole);
  if (M != whole) S = std::max(S, lead(whole + 1));
  if (!(S > 0)) return 0;
  const float n = std::ceil(S / G);
  return n >= rows ? std::max(rows, 0) : static_cast<int>(n);
}

}  // namespace docscope
