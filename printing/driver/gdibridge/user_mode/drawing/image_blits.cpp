// Blits with a source, stretches and copies: the engine's surface becomes a
// device-independent image drawn once per clip rectangle.
//
// Mended: a mirrored stretch mirrors its source rectangle with the surface,
// so that a part of a surface stays the same part once mirrored.
#include "printing/driver/gdibridge/user_mode/drawing/image_blits.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "printing/driver/gdibridge/user_mode/device_context.h"
#include "printing/driver/gdibridge/user_mode/drawing/call_objects.h"
#include "printing/driver/gdibridge/user_mode/drawing/ddi_mapping.h"
#include "printing/driver/gdibridge/user_mode/drawing/output_entry.h"
#include "printing/driver/gdibridge/user_mode/drawing/surface_fixes.h"
#include "printing/driver/gdibridge/user_mode/drawing_calls.h"

namespace gdibridge {
namespace {

constexpr std::uint32_t kSourceCopy = 0x00CC0020;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// b - a in 16 bits, without overflow on the way.
std::int16_t Span16(std::int64_t a, std::int64_t b) {
  return Safe32to16(static_cast<std::int32_t>(std::clamp<std::int64_t>(b - a, INT32_MIN, INT32_MAX)));
}
std::int32_t Clamp32(std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

bool SurfaceImage::Make(DeviceContext* context, OURSURFOBJ* source) {
  source_ = source;
  const ISSDATA* server = context->driverData != nullptr ? context->driverData->imageServer : nullptr;
  if (!FixSurf(source, &converted_, server)) return false;
  const OURSURFOBJ& s = surface();
  try {
    header_.assign(sizeof(BITMAPINFOHEADER) / 4 + s.paletteCount, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  auto* h = reinterpret_cast<BITMAPINFOHEADER*>(header_.data());
  h->biSize = sizeof(BITMAPINFOHEADER);
  h->biWidth = s.width;
  h->biHeight = s.height;  // positive: rows bottom-up
  h->biPlanes = 1;
  h->biBitCount = BMFtoBPP(s.format);
  h->biCompression = BMFtoCompression(s.format);
  h->biSizeImage = s.bitsSize;
  h->biClrUsed = h->biClrImportant = s.paletteCount;
  if (s.paletteCount != 0 && s.palette != nullptr)
    std::memcpy(header_.data() + sizeof(BITMAPINFOHEADER) / 4, s.palette, 4u * s.paletteCount);
  return true;
}

bool SurfaceImage::Compressed() const { return header()->biCompression != 0; }

bool BlitSource(DeviceContext* context, OURSURFOBJ* source, OURCLIPOBJ* clip, const RECTL& target,
                const POINTL& sourcePoint, const OURBRUSHOBJ* brush, std::uint32_t rop3, DWORD textBitmap) {
  SurfaceImage image;
  if (!image.Make(context, source)) return false;
  Brush16 physical(context, brush);
  if (physical.failed()) return false;
  DRAWMODE mode = DrawModeFor(brush);
  mode.Rop2 = kRop2CopyPen;
  mode.bkMode = kBkOpaque;
  const OURSURFOBJ& s = image.surface();
  const std::int16_t width = Span16(target.left, target.right), height = Span16(target.top, target.bottom);
  // The source's y counts rows from the bottom of the bitmap.
  const std::int16_t sourceY =
      Safe32to16(Clamp32(std::int64_t{s.height} + target.top - sourcePoint.y - target.bottom));
  ForEachClip(clip, [&](const QXRECT* r) {
    StretchDIBitsWin16(context, 0, Safe32to16(target.left), Safe32to16(target.top), width, height,
                       Safe32to16(sourcePoint.x), sourceY, width, height, s.bits, image.header(), 0, rop3,
                       physical.get(), &mode, r, static_cast<std::int32_t>(textBitmap), s.bitsSize);
  });
  return true;
}

BOOL UMStretchBlt(DeviceContext* context, OURSURFOBJ* source, OURSURFOBJ*, OURCLIPOBJ* clip, const COLORADJUSTMENT*,
                  const POINTL*, const RECTL* target, const RECTL* sourceRect, const POINTL*, DWORD) {
  if (source == nullptr) return TRUE;
  if (sourceRect == nullptr || target == nullptr) return FALSE;
  SurfaceImage image;
  if (!image.Make(context, source)) return FALSE;
  DRAWMODE mode{};
  mode.Rop2 = kRop2CopyPen;
  mode.bkMode = kBkOpaque;
  mode.bkColor = mode.LbkColor = kWhite;
  RECTL to = *target, from = *sourceRect;
  OURSURFOBJ& s = image.surface();
  const bool mirror = to.right < to.left, flip = to.bottom < to.top;
  if (mirror) std::swap(to.left, to.right);
  if (flip) std::swap(to.top, to.bottom);
  // Compressed rows cannot be mirrored in place; they are drawn as they are.
  if ((mirror || flip) && !image.Compressed()) {
    FixMirrorSurf(&s, flip, mirror);
    if (mirror) from = {Clamp32(std::int64_t{s.width} - from.right), from.top, Clamp32(std::int64_t{s.width} - from.left), from.bottom};
    if (flip) from = {from.left, Clamp32(std::int64_t{s.height} - from.bottom), from.right, Clamp32(std::int64_t{s.height} - from.top)};
  }
  const std::int16_t x = Safe32to16(to.left), y = Safe32to16(to.top);
  const std::int16_t width = Span16(to.left, to.right), height = Span16(to.top, to.bottom);
  const std::int16_t sourceX = Safe32to16(from.left), sourceY = Span16(from.bottom, s.height);
  const std::int16_t sourceWidth = Span16(from.left, from.right), sourceHeight = Span16(from.top, from.bottom);
  ForEachClip(clip, [&](const QXRECT* r) {
    StretchDIBitsWin16(context, 0, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, s.bits,
                       image.header(), 0, kSourceCopy, nullptr, &mode, r, 0, s.bitsSize);
  });
  return TRUE;
}

BOOL UMCopyBits(DeviceContext* context, OURSURFOBJ* source, OURCLIPOBJ* clip, const RECTL* target,
                const POINTL* sourcePoint) {
  if (source == nullptr || target == nullptr || sourcePoint == nullptr) return FALSE;
  const RECTL from{sourcePoint->x, sourcePoint->y,
                   Clamp32(std::int64_t{sourcePoint->x} + target->right - target->left),
                   Clamp32(std::int64_t{sourcePoint->y} + target->bottom - target->top)};
  return UMStretchBlt(context, source, nullptr, clip, nullptr, nullptr, target, &from, nullptr, 0);
}

}  // namespace gdibridge
