// The image entry: takes an image server's proxy with the header and places
// the server gives, clamps the source to the bitmap, drops what the raster
// operation does not use, and sends the image to the current page,
// described in the scanning pass and recorded in the recording pass.
//
// Mended: the rows the source reaches (its y from the bottom plus its
// height) are checked against the bits' known size, negative source offsets
// are refused, and compressed bits are bounded by the header's image size.
#include <memory>
#include <new>

#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/drawing/ddi_mapping.h"
#include "printing/driver/gdibridge/user_mode/drawing/dib_cache.h"
#include "printing/driver/gdibridge/user_mode/drawing/image_server_proxies.h"
#include "printing/driver/gdibridge/user_mode/drawing/output_entry.h"
#include "printing/printcore/vp_api.h"

namespace gdibridge {
namespace {

constexpr std::int16_t kMirrored = -1;  // 0xFFFF
constexpr std::int32_t kNothingDrawn = -16;
constexpr std::int32_t kNoMemory = -3;
constexpr std::uint32_t kUncompressed = 0;

std::uint64_t RowBytes(const BITMAPINFOHEADER& h) {
  return static_cast<std::uint64_t>(h.biPlanes) * ((static_cast<std::uint64_t>(h.biBitCount) * h.biWidth + 31) / 32) * 4;
}

// Restores the drawing mode's background mode when the call ends.
struct OpaqueFor {
  DRAWMODE* mode;
  std::int16_t saved;
  explicit OpaqueFor(DRAWMODE* m) : mode(m), saved(m != nullptr ? m->bkMode : 0) {
    if (mode != nullptr) mode->bkMode = kBkOpaque;
  }
  ~OpaqueFor() {
    if (mode != nullptr) mode->bkMode = saved;
  }
};

}  // namespace

std::int16_t StretchDIBitsWin16(DeviceContext* context, std::int32_t getFlag, std::int16_t x, std::int16_t y,
                                std::int16_t width, std::int16_t height, std::int16_t sourceX, std::int16_t sourceY,
                                std::int16_t sourceWidth, std::int16_t sourceHeight, const void* bits,
                                const BITMAPINFOHEADER* header, std::uint32_t usage, std::uint32_t rop, GOPBRUSH* brush,
                                DRAWMODE* mode, const QXRECT* clip, std::int32_t brushImage, std::uint32_t bitsSize) {
  if (context->drawError < 0) return 0;
  DRIVERDATA* data = context->driverData;
  DDIPage* page = CurrentDDIPage(context);
  // A proxy of the image server brings its own header and places.
  std::unique_ptr<FORMATINFO> proxy;
  const ISSDATA* server = data != nullptr ? data->imageServer : nullptr;
  const bool rotated = page != nullptr && (page->kPage.landscape != 0 || page->colorPage.landscape != 0);
  if (CheckImageServerDIB(server, bits)) {
    ++data->imageServer->imageCount;
    proxy.reset(new (std::nothrow) FORMATINFO());
    if (!proxy) {
      context->drawError = kNoMemory;
      return 0;
    }
    ProxyPlaces places{};
    if (!FixupImageServerDIB(server, bits, proxy.get(), &places)) return 0;
    sourceX = places.sourceX, sourceY = places.sourceY, sourceWidth = places.sourceWidth;
    sourceHeight = places.sourceHeight, x = places.x, y = places.y, width = places.width, height = places.height;
    if (rotated) proxy->header.biCompression |= kProxyRotated;
    header = &proxy->header;
  }
  if (width < 0 || height < 0) {
    if (!proxy) return kMirrored;
    if (width < 0) {
      proxy->header.biCompression |= rotated ? kProxyMirrorDown : kProxyMirrorAcross;
      width = static_cast<std::int16_t>(-width);
      x = static_cast<std::int16_t>(x - width);
    }
    if (height < 0) {
      proxy->header.biCompression |= rotated ? kProxyMirrorAcross : kProxyMirrorDown;
      height = static_cast<std::int16_t>(-height);
      y = static_cast<std::int16_t>(y - height);
    }
  }
  if (clip != nullptr && (x + width <= clip->left || x >= clip->right || y + height <= clip->top || y >= clip->bottom))
    return 0;
  if (header == nullptr || bits == nullptr || header->biWidth <= 0 || header->biHeight <= 0) return 0;
  const std::uint32_t index = (rop >> 16) & 0xFF;
  if (((index >> 4) & 0x0F) == (index & 0x0F)) brush = nullptr;  // the operation ignores the pattern
  if (data == nullptr || data->drawingEnabled == 0 || page == nullptr) return height;

  OpaqueFor opaque(mode);
  if (sourceX < 0 || sourceY < 0 || sourceY >= header->biHeight || sourceX >= header->biWidth) return 0;
  if (sourceY + sourceHeight > header->biHeight) {
    const std::int32_t rows = header->biHeight - sourceY;
    if (sourceHeight != 0) height = static_cast<std::int16_t>(static_cast<std::int32_t>(height) * rows / sourceHeight);
    sourceHeight = static_cast<std::int16_t>(rows);
  }
  if (sourceX + sourceWidth > header->biWidth) {
    const std::int32_t columns = header->biWidth - sourceX;
    if (sourceWidth != 0) width = static_cast<std::int16_t>(static_cast<std::int32_t>(width) * columns / sourceWidth);
    sourceWidth = static_cast<std::int16_t>(columns);
  }
  if (proxy) {
    // The server reads its own image: the proxy's bits are not rows.
  } else if (header->biCompression == kUncompressed) {
    const std::uint64_t rows = static_cast<std::uint64_t>(sourceY) + (sourceHeight > 0 ? sourceHeight : 0);
    if (RowBytes(*header) * rows > bitsSize) return 0;
    sourceY = static_cast<std::int16_t>(header->biHeight - sourceY - sourceHeight);  // now from the top
  } else if (header->biSizeImage > bitsSize) {
    return 0;
  }
  if (const std::int32_t yielded = BrmYield(context, 0, 0); yielded < 0) {
    context->drawError = yielded;
    return 0;
  }
  std::int16_t result;
  if (data->scanPass) {
    result = page->PSStretchDIBits(context, getFlag, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight,
                                   bits, header, usage, rop, brush, mode, clip, brushImage, nullptr);
  } else if (data->dibCache != nullptr &&
             static_cast<DIBCACHE*>(data->dibCache)->StretchDIBits(getFlag, x, y, width, height, sourceX, sourceY,
                                                                  sourceWidth, sourceHeight, bits, header, rop, brush,
                                                                  mode, clip, brushImage)) {
    result = height;
  } else {
    result = page->DDIStretchDIBits(context, getFlag, x, y, width, height, sourceX, sourceY, sourceWidth,
                                    sourceHeight, bits, header, usage, rop, brush, mode, clip, brushImage);
  }
  if (context->drawError < 0) return 0;
  if (result == 0 && height != 0) context->drawError = kNothingDrawn;
  return result;
}

}  // namespace gdibridge
