// The state of one rotation, set up by RotateSetUp and read by the row loops.
// It never leaves the call; the sizes keep the 16-bit fields whose limits the
// engine enforces (a source row and either side at most 32767).
#pragma once

#include <cstdint>

#include "platform/base/wintypes.h"

namespace docscope::rotate_detail {

// Angle classes of the normalised angle.
enum AngleClass : std::uint32_t {
  kFirstQuadrant = 0,   // between 0 and 90
  kSecondQuadrant = 1,  // between 90 and 180
  kThirdQuadrant = 2,   // between 180 and 270
  kFourthQuadrant = 3,  // between 270 and 360
  kExactly0 = 4,
  kExactly90 = 5,
  kExactly180 = 6,
  kExactly270 = 7,
};

constexpr int kProductRows = 256;
constexpr int kProductColumns = 511;  // differences -255..255

struct RotateContext {
  SHORT sourceWidth = 0;
  SHORT sourceHeight = 0;
  SHORT outputWidth = 0;  // before clipping
  SHORT bytesPerPixel = 0;
  SHORT smoothing = 0;
  BYTE background[3] = {};  // in pixel byte order
  float sine = 0, cosine = 0, tangent = 0, cotangent = 0;
  std::uint32_t angleClass = 0;
  const BYTE* sourceData = nullptr;
  std::int32_t currentRow = 0;
  std::int32_t leftCornerRow = 0;
  std::int32_t rightCornerRow = 0;
  SHORT productTableReady = 0;
  std::int32_t* productTable[kProductRows] = {};  // each aimed at its row's middle
  SHORT sourceRowLength = 0;

  // Not fields of the design's record: the output height before clipping, the
  // normalised angle (memory rows) and where source corner (0, 0) lands.
  int outputHeight = 0;
  float angle = 0;
  double originX = 0, originY = 0;
};

// The first steps of the set-up: angle normalised and classified, sines, the
// output size and the corner rows. False for an angle that cannot be
// normalised or an output side above 32767.
bool RotateSetUp(RotateContext& ctx, int width, int height, int bytesPerPixel, float angle, int smoothing,
                 bool bottomUp);

// The product table; on a row that cannot be had, the rows made are freed and
// the table is marked not ready.
void BuildProductTable(RotateContext& ctx);
void FreeProductTable(RotateContext& ctx);

// Row length of a layout: width x bytes, padded to 4 bytes bottom-up.
inline int RowLength(int width, int bytesPerPixel, bool bottomUp) {
  const int bytes = width * bytesPerPixel;
  return bottomUp ? (bytes + 3) / 4 * 4 : bytes;
}

}  // namespace docscope::rotate_detail
