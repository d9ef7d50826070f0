// Set-up of a rotation: the angle normalised and classified, its sines, the
// output size, the corner rows and the product table; and the size function
// that callers use to size a buffer for the output.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "viewer/docscope/rotate_buffer.h"
#include "viewer/docscope/rotate_context.h"
#include "viewer/docscope/rotate_memory.h"

namespace docscope::rotate_detail {
namespace {

constexpr double kPi = 3.14159265359;
constexpr float kHuge = 3.4028235e38f;

// Into [0, 360) by whole turns, each step in single precision. An angle that
// is not finite, or that a whole turn no longer changes, would never get
// there: refused.
bool NormaliseAngle(float& angle) {
  if (!std::isfinite(angle)) return false;
  const float up = angle + 360.0f, down = angle - 360.0f;
  if (up == angle || down == angle) return false;
  while (angle < 0) angle = angle + 360.0f;
  while (angle >= 360.0f) angle = angle - 360.0f;
  return true;
}

std::uint32_t Classify(float angle) {
  if (angle == 0) return kExactly0;
  if (angle == 90) return kExactly90;
  if (angle == 180) return kExactly180;
  if (angle == 270) return kExactly270;
  if (angle < 90) return kFirstQuadrant;
  if (angle < 180) return kSecondQuadrant;
  if (angle < 270) return kThirdQuadrant;
  return kFourthQuadrant;
}

// Rounded up with smoothing, else truncated after adding 0.5.
int SizeOf(float value, bool smoothing) {
  return smoothing ? static_cast<int>(std::ceil(value)) : static_cast<int>(value + 0.5f);
}

int CornerRow(float value, bool smoothing) { return static_cast<int>(smoothing ? value : value - 0.5f); }

}  // namespace

bool RotateSetUp(RotateContext& ctx, int width, int height, int bytesPerPixel, float angle, int smoothing,
                 bool bottomUp) {
  // Bottom-up rows run upward, so the turn in memory goes the other way.
  if (bottomUp) angle = -angle;
  if (!NormaliseAngle(angle)) return false;
  ctx.angle = angle;
  ctx.angleClass = Classify(angle);
  ctx.bytesPerPixel = static_cast<SHORT>(bytesPerPixel);
  ctx.smoothing = (smoothing != 0 && ctx.angleClass < kExactly0) ? 1 : 0;
  ctx.sourceWidth = static_cast<SHORT>(width);
  ctx.sourceHeight = static_cast<SHORT>(height);

  const double radians = angle * kPi * 0.005555555555555556;
  float s = static_cast<float>(std::sin(radians));
  float c = static_cast<float>(std::cos(radians));
  switch (ctx.angleClass) {
    case kExactly0: case kExactly180:
      ctx.tangent = 0;
      ctx.cotangent = kHuge;
      break;
    case kExactly90: case kExactly270:
      ctx.tangent = kHuge;
      ctx.cotangent = 0;
      break;
    default:
      ctx.tangent = s / c;
      ctx.cotangent = 1 / ctx.tangent;
  }
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const bool smooth = ctx.smoothing != 0;
  float ow = 0, oh = 0;
  switch (ctx.angleClass) {
    case kFirstQuadrant: ow = h * s + w * c; oh = h * c + w * s; break;
    case kSecondQuadrant: ow = h * s - w * c; oh = w * s - h * c; break;
    case kThirdQuadrant: ow = -w * c - h * s; oh = -w * s - h * c; break;
    case kFourthQuadrant: ow = w * c - h * s; oh = h * c - w * s; break;
    case kExactly0: case kExactly180: ow = w; oh = h; break;
    default: ow = h; oh = w;
  }
  const int outW = ctx.angleClass < kExactly0 ? SizeOf(ow, smooth) : static_cast<int>(ow);
  const int outH = ctx.angleClass < kExactly0 ? SizeOf(oh, smooth) : static_cast<int>(oh);
  if (outW < 1 || outH < 1 || outW > 32767 || outH > 32767) return false;
  ctx.outputWidth = static_cast<SHORT>(outW);
  ctx.outputHeight = outH;

  switch (ctx.angleClass) {
    case kFirstQuadrant:
      ctx.leftCornerRow = CornerRow(w * s, smooth);
      ctx.rightCornerRow = CornerRow(h * c, smooth);
      break;
    case kSecondQuadrant:
      ctx.leftCornerRow = CornerRow(-h * c, smooth);
      ctx.rightCornerRow = CornerRow(w * s, smooth);
      break;
    case kThirdQuadrant:
      ctx.leftCornerRow = CornerRow(-w * s, smooth);
      ctx.rightCornerRow = CornerRow(-h * c, smooth);
      break;
    case kFourthQuadrant:
      ctx.leftCornerRow = CornerRow(h * c, smooth);
      ctx.rightCornerRow = CornerRow(-w * s, smooth);
      break;
    default:
      ctx.leftCornerRow = ctx.rightCornerRow = 0;
  }

  // Quarter and half turns step by exact units, so that they copy pixels.
  switch (ctx.angleClass) {
    case kExactly0: s = 0; c = 1; break;
    case kExactly90: s = 1; c = 0; break;
    case kExactly180: s = 0; c = -1; break;
    case kExactly270: s = -1; c = 0; break;
    default: break;
  }
  ctx.sine = s;
  ctx.cosine = c;
  // Source corner (0, 0) lands where the turned rectangle's leftmost and
  // topmost corners put it.
  const double ws = double(width) * s, wc = double(width) * c, hs = double(height) * s, hc = double(height) * c;
  ctx.originX = -std::min({0.0, wc, hs, wc + hs});
  ctx.originY = -std::min({0.0, -ws, hc, hc - ws});
  return true;
}

void BuildProductTable(RotateContext& ctx) {
  for (int i = 0; i < kProductRows; ++i) {
    auto* row = static_cast<std::int32_t*>(
        RotateAllocate(RotateBlock::kProductRow, sizeof(std::int32_t) * kProductColumns));
    if (row == nullptr) {
      FreeProductTable(ctx);
      return;
    }
    ctx.productTable[i] = row + 255;
    for (int d = -255; d <= 255; ++d) ctx.productTable[i][d] = (i * d) >> 8;
  }
  ctx.productTableReady = 1;
}

void FreeProductTable(RotateContext& ctx) {
  for (auto*& row : ctx.productTable) {
    if (row != nullptr) std::free(row - 255);
    row = nullptr;
  }
  ctx.productTableReady = 0;
}

}  // namespace docscope::rotate_detail

namespace docscope {

RotatedSize RotateOutputSize(SHORT width, SHORT height, SHORT bytesPerPixel, float angle, SHORT smoothing,
                             SHORT bottomUp) {
  using namespace rotate_detail;
  RotatedSize size;
  if (width < 1 || height < 1 || (bytesPerPixel != 1 && bytesPerPixel != 3)) return size;
  if (RowLength(width, bytesPerPixel, bottomUp != 0) > 32767) return size;
  RotateContext ctx;
  if (!RotateSetUp(ctx, width, height, bytesPerPixel, angle, smoothing, bottomUp != 0)) return size;
  size.ok = true;
  size.width = ctx.outputWidth;
  size.height = ctx.outputHeight;
  size.rowBytes = RowLength(size.width, bytesPerPixel, bottomUp != 0);
  size.bytes = static_cast<std::size_t>(size.rowBytes) * size.height;
  return size;
}

}  // namespace docscope
