// BMP encoder (coding 13): a top-down file; a page of open length gets its
// sizes by header patches.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "devsupport/codecbox/bmp_format.h"
#include "devsupport/codecbox/codings.h"
#include "platform/base/byte_order.h"

namespace codecbox {
namespace bmp {

std::int32_t PixelsPerMetre(std::uint32_t dpi16) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(dpi16 * 0.000600738525390625 + 0.5));
}

std::uint32_t DpiFromPixelsPerMetre(std::int32_t ppm) {
  if (ppm <= 0) return 0;
  const double v = std::floor(ppm * 65536.0 / 39.37 + 0.5);
  return v >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(v);
}

namespace {

struct BmpEncoder {
  std::uint32_t width = 0;
  std::uint32_t bitsPerPixel = 0;
  std::uint32_t inRowBytes = 0;
  std::uint32_t stride = 0;
  std::uint32_t headerRows = 0;
  std::uint32_t rowsCoded = 0;
  std::uint32_t dataOffset = 0;
  bool headerWritten = false;
};

BmpEncoder* State(void* s) { return static_cast<BmpEncoder*>(s); }

}  // namespace

bool EncoderOpen(CodecInfo* info) {
  *info = CodecInfo{};
  auto* s = new (std::nothrow) BmpEncoder;
  if (!s) return false;
  info->state = s;
  info->headerSizeHint = kLargestHeader;
  return true;
}

void EncoderOptions(void* state, const CodecSettings& settings) {
  BmpEncoder& s = *State(state);
  s.width = settings.output.first.width;
  s.bitsPerPixel = settings.output.first.bitsPerPixel;
  s.inRowBytes = settings.outputRowBytes;
  s.stride = Stride(s.bitsPerPixel, s.width);
}

namespace {

// Eight-bit palettes run from black at index 0 to white, as grey rows do (0xFF
// is white), so that grey pages show as they are. One bit keeps entry 0 white,
// as 1 is black in bilevel rows; four bits run from white at index 0 down to
// black, as the device's 4-bit pages do.
void WritePalette(std::uint8_t* p, std::uint32_t bitsPerPixel) {
  const std::uint32_t colours = Colours(bitsPerPixel);
  for (std::uint32_t i = 0; i < colours; ++i) {
    const std::uint8_t g =
        bitsPerPixel == 8 ? static_cast<std::uint8_t>(i)
                          : static_cast<std::uint8_t>((colours - 1 - i) * 255 / (colours - 1));
    p[4 * i] = p[4 * i + 1] = p[4 * i + 2] = g;
    p[4 * i + 3] = 0;
  }
}

}  // namespace

std::uint32_t EncoderHeader(void* state, CodecCall* call) {
  BmpEncoder& s = *State(state);
  const std::uint32_t bpp = call->bitsPerPixel;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24) return kCodecHeaderBad;
  s.width = call->width;
  s.bitsPerPixel = bpp;
  s.stride = Stride(bpp, s.width);
  s.headerRows = call->rows;
  s.dataOffset = kHeadersSize + 4 * Colours(bpp);
  if (call->outCap < s.dataOffset) return kCodecHeaderBad;
  const std::uint32_t imageSize = s.headerRows * s.stride;
  std::uint8_t* h = call->out;
  std::memset(h, 0, s.dataOffset);
  h[0] = 'B';
  h[1] = 'M';
  lumaro::StoreLE32(h + kFileSizeOffset, imageSize + s.dataOffset);
  lumaro::StoreLE32(h + 10, s.dataOffset);
  lumaro::StoreLE32(h + 14, kInfoHeaderSize);
  lumaro::StoreLE32(h + 18, s.width);
  lumaro::StoreLE32(h + kHeightOffset, static_cast<std::uint32_t>(-static_cast<std::int64_t>(s.headerRows)));
  lumaro::StoreLE16(h + 26, 1);
  lumaro::StoreLE16(h + 28, static_cast<std::uint16_t>(bpp));
  lumaro::StoreLE32(h + kImageSizeOffset, imageSize);
  lumaro::StoreLE32(h + 38, static_cast<std::uint32_t>(PixelsPerMetre(call->xRes)));
  lumaro::StoreLE32(h + 42, static_cast<std::uint32_t>(PixelsPerMetre(call->yRes)));
  WritePalette(h + kHeadersSize, bpp);
  s.headerWritten = true;
  call->produced = s.dataOffset;
  return 0;
}

void EncoderRowSizes(void* state, RowSizes* sizes) { sizes->encoderOutput = State(state)->stride; }

std::uint32_t EncoderRow(void* state, CodecCall* call) {
  BmpEncoder& s = *State(state);
  if (call->inLen == 0) return kRowFinished;
  if (call->outCap < s.stride) return kRowFatal;
  std::uint8_t* out = call->out;
  std::memset(out, 0, s.stride);
  if (s.bitsPerPixel == 4) {
    // One byte per pixel in, a grey level whose high nibble counts (exact
    // both for PCX's 16 x n and for this decoder's 17 x n); the palette has
    // white at index 0, so the index is 15 minus that nibble.
    const std::uint32_t n = std::min(call->inLen, s.width);
    for (std::uint32_t x = 0; x < n; ++x) {
      const std::uint8_t index = static_cast<std::uint8_t>(15 - (call->in[x] >> 4));
      out[x / 2] |= static_cast<std::uint8_t>((x & 1) ? index : index << 4);
    }
  } else {
    std::memcpy(out, call->in, std::min({call->inLen, s.inRowBytes, s.stride}));
  }
  call->consumed = call->inLen;
  call->produced = s.stride;
  ++s.rowsCoded;
  return kRowProduced | kRowComplete;
}

void EncoderClose(void* state, HeaderPatchList* patches) {
  BmpEncoder* s = State(state);
  if (patches && s->headerWritten && s->headerRows == 0 && s->rowsCoded > 0) {
    const std::uint32_t imageSize = s->rowsCoded * s->stride;
    patches->Add(kFileSizeOffset, 4, imageSize + s->dataOffset);
    patches->Add(kHeightOffset, 4, static_cast<std::uint32_t>(-static_cast<std::int64_t>(s->rowsCoded)));
    patches->Add(kImageSizeOffset, 4, imageSize);
  }
  delete s;
}

}  // namespace bmp
}  // namespace codecbox
