// The text area cut out of the bottom-up 1-bit text surface for
// engine-rendered text: whole 32-bit columns from the string's left edge to
// past its right edge, as a bottom-up surface of its own.
#include <cstdlib>
#include <cstring>
#include <new>

#include "printing/driver/gdibridge/packets/sub_blocks.h"
#include "printing/driver/gdibridge/packets/transport.h"

namespace gdibridge {

int ModifySurfObj(DEVDATA* pdev, SURFOBJ* source, CutOutSurface* result, const RECTL* target,
                  const POINTL* sourcePoint, POINTL* newSourcePoint) {
  if (source == nullptr || target == nullptr || sourcePoint == nullptr || source->pvBits == nullptr ||
      source->lDelta == 0) {
    SendKernelError(pdev, kStatusMissingObject);
    return kStatusMissingObject;
  }
  const LONG x = sourcePoint->x, y = sourcePoint->y;
  const LONG width = target->right - target->left, h = target->bottom - target->top;
  const LONG left = x / 32 * 32;
  LONG right = x + width;
  if (right % 32 != 0) right = (right / 32 + 1) * 32;
  const LONG w = right - left, b = w / 8;
  const std::size_t stride = static_cast<std::size_t>(std::labs(source->lDelta));
  const std::size_t rows = source->cjBits / stride;  // R: the source's memory rows
  // Nothing is read outside the source's bits.
  if (x < 0 || y < 0 || width <= 0 || h <= 0 || static_cast<std::size_t>(left / 8 + b) > stride ||
      static_cast<std::size_t>(y) + static_cast<std::size_t>(h) > rows) {
    SendKernelError(pdev, kStatusMissingObject);
    return kStatusMissingObject;
  }
  const std::size_t bytes = static_cast<std::size_t>(h) * static_cast<std::size_t>(b);
  result->bits.reset(new (std::nothrow) BYTE[bytes]);
  if (!result->bits) {
    SendKernelError(pdev, kStatusNoMemory);
    return kStatusNoMemory;
  }
  // Image row y of the bottom-up source is memory row R - 1 - y; it becomes
  // the cut-out's last memory row, the rows below it the ones before.
  const auto* from = static_cast<const BYTE*>(source->pvBits);
  for (LONG k = 0; k < h; ++k)
    std::memcpy(result->bits.get() + static_cast<std::size_t>(h - 1 - k) * b,
                from + (rows - 1 - static_cast<std::size_t>(y + k)) * stride + left / 8, static_cast<std::size_t>(b));
  newSourcePoint->x = x % 32;
  newSourcePoint->y = 0;
  SURFOBJ& so = result->so;
  so = SURFOBJ{};
  so.dhsurf = source->dhsurf;
  so.hsurf = source->hsurf;
  so.dhpdev = source->dhpdev;
  so.hdev = source->hdev;
  so.iUniq = source->iUniq;
  so.iBitmapFormat = source->iBitmapFormat;
  so.iType = source->iType;
  so.fjBitmap = source->fjBitmap;
  so.sizlBitmap = SIZEL{w, h};
  so.cjBits = static_cast<ULONG>(bytes);
  so.pvBits = result->bits.get();
  so.lDelta = -b;  // bottom-up: the first scanline is the last memory row
  so.pvScan0 = result->bits.get() + static_cast<std::size_t>(h - 1) * b;
  return kStatusOk;
}

}  // namespace gdibridge
