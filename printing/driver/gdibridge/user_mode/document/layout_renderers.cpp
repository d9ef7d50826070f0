// The helpers the N-up, poster and VIEWGROW page renderers share.
#include "printing/driver/gdibridge/user_mode/document/layout_renderers.h"

#include <cstring>
#include <new>

#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/device_context.h"
#include "printing/driver/gdibridge/user_mode/document/document.h"
#include "printing/driver/gdibridge/user_mode/scaling/band_scaling.h"
#include "printing/printcore/vp_api.h"

namespace gdibridge::layout {

// Returns 0 with a bitmap in `out`, or an error with `out` empty: the old bitmap is released
// first, so a caller never keeps a stale band after a failure.
std::int32_t MakeBandBitmap(DeviceContext* context, std::uint32_t width, std::uint32_t rows, std::uint16_t planes,
                            std::uint16_t bitsPerPixel, BandBitmap* out) {
  out->reset();
  if (width == 0 || rows == 0 || width > UINT16_MAX || rows > UINT16_MAX) return kNotFitting;
  std::int32_t error = 0;
  auto* bitmap = new (std::nothrow)
      BITMAP_OBJ(context, static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(rows),
                 static_cast<std::uint8_t>(planes), static_cast<std::uint8_t>(bitsPerPixel), 0, &error, 0xFF, 1);
  if (bitmap == nullptr) return kPageNoMemory;
  // Ownership is taken before the error is looked at, so a bitmap whose constructor reported a
  // failure is deleted by the reset that follows.
  out->reset(bitmap);
  if (error < 0) out->reset();
  return error < 0 ? error : 0;
}

// Only the header's height changes, not the storage. The caller must keep `rows` within the height
// the bitmap was made with, which is not remembered here.
void SetRows(BITMAP_OBJ* bitmap, std::uint32_t rows) {
  if (bitmap != nullptr && bitmap->GetHeader() != nullptr)
    bitmap->GetHeader()->bmHeight = static_cast<std::uint16_t>(rows);
}

std::uint32_t RowsOf(const BITMAP_OBJ* bitmap) {
  return bitmap != nullptr && bitmap->GetHeader() != nullptr ? bitmap->GetHeader()->bmHeight : 0;
}

void FillWhite(BITMAP_OBJ* bitmap) {
  if (bitmap != nullptr) bitmap->FillBitmap(0xFF);
}

// Returns -16 unless both bitmaps exist, have the same plane count and hold one bit per pixel. A
// failure partway leaves the planes already done scaled in the destination.
std::int32_t ScaleEachPlane(DeviceContext* c, BITMAP_OBJ* source, BITMAP_OBJ* destination, const QXRECT* rect,
                            OnePlaneScaling scaling) {
  const QXBITMAP* src = source != nullptr ? source->GetHeader() : nullptr;
  const QXBITMAP* dst = destination != nullptr ? destination->GetHeader() : nullptr;
  if (src == nullptr || dst == nullptr || src->bmPlanes != dst->bmPlanes || src->bmBitsPixel != 1 ||
      dst->bmBitsPixel != 1)
    return kNotFitting;
  // The planes are interleaved row by row: with three planes, row 2 of plane 1 starts (2 * 3 + 1)
  // = 7 plane rows into the bits.
  const auto row = [](const QXBITMAP* b, std::uint32_t y, std::uint32_t plane) {
    return static_cast<std::uint8_t*>(b->bmBits) + (static_cast<std::size_t>(y) * b->bmPlanes + plane) * b->bmWidthBytes;
  };
  for (std::uint32_t plane = 0; plane < src->bmPlanes; ++plane) {
    BandBitmap from, to;
    std::int32_t result = MakeBandBitmap(c, src->bmWidth, src->bmHeight, 1, 1, &from);
    if (result < 0 || (result = MakeBandBitmap(c, dst->bmWidth, dst->bmHeight, 1, 1, &to)) < 0) return result;
    const QXBITMAP* f = from->GetHeader();
    const QXBITMAP* t = to->GetHeader();
    // Each side is addressed with its own stride but the copy is as long as the single-plane row,
    // because a source whose bmWidth was lowered after it was made keeps its wider stride.
    for (std::uint32_t y = 0; y < src->bmHeight; ++y) std::memcpy(row(f, y, 0), row(src, y, plane), f->bmWidthBytes);
    // The destination is copied in as well, since the whole plane is written back below; without
    // this the cells already reduced into the band would be lost.
    for (std::uint32_t y = 0; y < dst->bmHeight; ++y) std::memcpy(row(t, y, 0), row(dst, y, plane), t->bmWidthBytes);
    if ((result = scaling(c, from.get(), to.get(), rect)) < 0) return result;
    for (std::uint32_t y = 0; y < dst->bmHeight; ++y) std::memcpy(row(dst, y, plane), row(t, y, 0), t->bmWidthBytes);
  }
  return 0;
}

std::int32_t EnlargeKPlane(VPDeviceContext* c, BITMAP_OBJ* source, BITMAP_OBJ* destination, const QXRECT*) {
  return VGUpscaleKBitmap(c, source, destination);
}

// Example: 10 bands of 100 rows, the last of 50, scaled from 950 to 400 rows. 100 * 400 / 950 is
// 42 with remainder 100, and 100 * 10 / 950 gives shorterFrom 1, so the height becomes 43. Band 0
// has 43 rows, bands 1 to 8 have 42 and the last has 21, which adds up to 400. A source height of
// 0 gives all zeros.
ScaledBands ScaleBandHeights(std::uint32_t bandHeight, std::uint32_t lastBandHeight, std::uint32_t bandCount,
                             std::uint32_t sourceHeight, std::uint32_t outHeight) {
  ScaledBands bands;
  if (sourceHeight == 0) return bands;
  const std::uint64_t scaled = static_cast<std::uint64_t>(bandHeight) * outHeight;
  bands.height = static_cast<std::uint32_t>(scaled / sourceHeight);
  bands.shorterFrom = static_cast<std::uint32_t>((scaled % sourceHeight) * bandCount / sourceHeight);
  if (bands.shorterFrom != 0) ++bands.height;
  bands.lastHeight = static_cast<std::uint32_t>(static_cast<std::uint64_t>(lastBandHeight) * outHeight / sourceHeight);
  return bands;
}

std::int32_t SendBitmaps(DeviceContext* c, Document* document, PUBLICPAGEDATA* description, BITMAP_OBJ* colour,
                         const std::uint16_t colourRes[2], std::uint32_t colourOffset, BITMAP_OBJ* black,
                         const std::uint16_t blackRes[2], std::uint32_t blackOffset) {
  // Checked before the casts below, which would otherwise turn a large offset into a negative one.
  if (!FitsI16(colourOffset) || !FitsI16(blackOffset)) return kNotFitting;
  std::int16_t out1 = 0, out2 = 0;
  return VPReceiveBitmaps(c->virtualPrinter, c, description, 0, static_cast<std::int16_t>(colourOffset), colour,
                          colourRes[0], colourRes[1], 0, static_cast<std::int16_t>(blackOffset), black, blackRes[0],
                          blackRes[1], &out1, &out2, static_cast<std::int32_t>(document->IsJobMirrored()));
}

ContextBands::~ContextBands() { context->kBand = context->colorBand = nullptr; }

// Example: result 0 with a band failure of -5 returns -5 and stores it in drawError. When both are
// negative, `result` wins. Results above 0 become 0.
std::int32_t FinishLayoutPage(DeviceContext* c, std::int32_t result, std::int32_t bandFailure) {
  if (result >= 0 && bandFailure < 0) result = bandFailure;
  if (result < 0 && result != kDocCancelled) c->drawError = result;
  return result < 0 ? result : 0;
}

// The first failure is the one kept: neither an error already in drawError nor an earlier band's
// failure is replaced by a later one.
void NoteBandFailure(DeviceContext* c, std::int32_t rendered, std::int32_t* bandFailure) {
  if (rendered >= 0) return;
  if (c->drawError >= 0) c->drawError = rendered;
  if (*bandFailure == 0) *bandFailure = rendered;
}

}  // namespace gdibridge::layout
