// The 8-bit reductions: a run-preserving procedure turns lines of source
// pixels into shorter lines, first every row into an intermediate band of the
// destination's width, then every column of it into the destination. A short
// non-white run after white keeps the length its ideal scaling gives, so a
// thin line does not vanish or swell.
#include <algorithm>

#include "printing/driver/gdibridge/user_mode/scaling/band_scaling.h"
#include "printing/driver/gdibridge/user_mode/scaling/scaling_support.h"
#include "printing/printcore/vp_device_context.h"

namespace gdibridge {
namespace {

using scaling::Accumulator;
using scaling::RowOf;
using scaling::WorkBlock;

// A line of pixels: `count` of them, from `base`, `step` bytes apart, each
// with `planes` bytes `planeStep` apart. A pixel is read as one value.
struct Line {
  std::uint8_t* base;
  std::size_t step;
  std::size_t planeStep;
  std::uint32_t planes;

  std::uint32_t Get(std::uint32_t i) const {
    const std::uint8_t* p = base + i * step;
    std::uint32_t value = p[0];
    for (std::uint32_t k = 1; k < planes; ++k) value |= static_cast<std::uint32_t>(p[k * planeStep]) << (8 * k);
    return value;
  }
  void Put(std::uint32_t i, std::uint32_t value) const {
    std::uint8_t* p = base + i * step;
    for (std::uint32_t k = 0; k < planes; ++k) p[k * planeStep] = static_cast<std::uint8_t>(value >> (8 * k));
  }
};

// lookAheadNext: the look-ahead pixel of the thin-run test is the one after
// the differing pixel (the horizontal pass), else the differing pixel itself.
void ReduceLine(const Line& in, std::uint32_t sourceCount, const Line& out, std::uint32_t count,
                bool lookAheadNext) {
  const std::uint32_t white = in.planes == 3 ? 0xFFFFFFu : 0xFFu;
  Accumulator groups(sourceCount, count);
  std::uint32_t cur = in.Get(0), pending = 0, run = 0, written = 0, x = 0;
  bool flag = false;
  auto writePending = [&] {
    for (; pending > 0; --pending) out.Put(written++, cur);
  };
  for (std::uint32_t k = 0; k < count; ++k) {
    const std::uint32_t m = groups.Next();
    std::uint32_t j = 0;
    std::uint32_t p = 0;
    for (; j < m; ++j) {
      p = in.Get(x + j);
      if (p != cur) break;
    }
    if (j == m) {
      run += m;
      ++pending;
      x += m;
      continue;
    }
    bool kept = false;
    if (k + 1 < count && p == white && flag && in.Get(lookAheadNext ? x + j + 1 : x + j) == white) {
      const std::uint64_t scaled = static_cast<std::uint64_t>(run) * count;
      std::uint64_t ideal = scaled / sourceCount;
      if (scaled % sourceCount >= sourceCount / 2) ++ideal;
      ideal = std::max<std::uint64_t>(ideal, 1);
      if (ideal > pending) {
        ++pending;
        kept = true;
      } else if (ideal < pending) {
        out.Put(written++, white);
        --pending;
      }
    }
    writePending();
    if (kept) {
      flag = false;
    } else {
      pending = 1;
      flag = p != white && cur == white;
    }
    cur = p;
    run = m - j;
    x += m;
  }
  writePending();
}

std::int32_t DownScale8(VPDeviceContext* context, BITMAP_OBJ* source, BITMAP_OBJ* destination, const QXRECT* rect,
                        std::uint8_t planes) {
  QXBITMAP* src = scaling::UsableBitmap(source, planes, 8);
  QXBITMAP* dst = scaling::UsableBitmap(destination, planes, 8);
  if (src == nullptr || dst == nullptr || rect == nullptr) return kScaleBadExtent;
  const std::int32_t left = rect->left;
  const std::int32_t width = rect->right - rect->left, height = rect->bottom - rect->top;
  if (left < 0 || width <= 0 || height <= 0 || left + width > dst->bmWidth || height > dst->bmHeight ||
      width > src->bmWidth || height > src->bmHeight)
    return kScaleBadExtent;
  if (context == nullptr) return -4;

  // The intermediate band: `width` pixels a row, the source's rows, planes in
  // turn within a row, white.
  const std::size_t middleRow = static_cast<std::size_t>(width) * planes;
  WorkBlock middle(context->memory, static_cast<std::uint64_t>(middleRow) * src->bmHeight, false);
  if (middle.Result() != 0) return middle.Result();
  std::fill_n(middle.Data(), middleRow * src->bmHeight, std::uint8_t{0xFF});

  for (std::uint32_t y = 0; y < src->bmHeight; ++y) {
    const Line in{RowOf(src, y, 0), 1, src->bmWidthBytes, planes};
    const Line out{middle.Data() + y * middleRow, 1, static_cast<std::size_t>(width), planes};
    ReduceLine(in, src->bmWidth, out, static_cast<std::uint32_t>(width), true);
  }
  const std::size_t dstRowStep = static_cast<std::size_t>(dst->bmWidthBytes) * planes;
  for (std::int32_t x = 0; x < width; ++x) {
    const Line in{middle.Data() + x, middleRow, static_cast<std::size_t>(width), planes};
    const Line out{RowOf(dst, 0, 0) + left + x, dstRowStep, dst->bmWidthBytes, planes};
    ReduceLine(in, src->bmHeight, out, static_cast<std::uint32_t>(height), false);
  }
  return 0;
}

}  // namespace

std::int32_t DownScaleIndexedBitmap(VPDeviceContext* context, BITMAP_OBJ* source, BITMAP_OBJ* destination,
                                    const QXRECT* rect) {
  return DownScale8(context, source, destination, rect, 1);
}

std::int32_t DownScaleRGBBitmap(VPDeviceContext* context, BITMAP_OBJ* source, BITMAP_OBJ* destination,
                                const QXRECT* rect) {
  return DownScale8(context, source, destination, rect, 3);
}

}  // namespace gdibridge
