// BMP decoder (coding 13): uncompressed files of 1, 4, 8 or 24 bits per pixel,
// top-down or bottom-up. Rows always come out top row first. Palettes are
// applied, since files we did not write order them as they like: 1-bit rows
// come out 1 = black whichever entry is the dark one, 4- and 8-bit rows as the
// grey levels of their entries.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "devsupport/codecbox/bmp_format.h"
#include "platform/base/byte_order.h"

namespace codecbox::bmp {
namespace {

// A bottom-up file is held whole until its top row has arrived.
constexpr std::uint64_t kMaxHeldImage = 512ull << 20;

constexpr std::uint32_t kColoursUsedOffset = 46;

struct BmpDecoder {
  std::uint32_t width = 0;
  std::uint32_t bitsPerPixel = 0;
  std::uint32_t stride = 0;
  std::uint32_t outRowBytes = 0;
  std::uint32_t rows = 0;
  std::uint32_t colours = 0;
  std::uint8_t greyOf[256] = {};  // 4 and 8 bits: the level of each index
  bool invertBits = false;         // 1 bit: entry 0 is the darker one
  bool bottomUp = false;
  std::uint32_t skip = 0;  // bytes between what the header took and the pixel data
  std::vector<std::uint8_t> held;
  std::uint32_t rowsRead = 0;
  std::uint32_t rowsOut = 0;
};

BmpDecoder* State(void* s) { return static_cast<BmpDecoder*>(s); }

std::uint8_t GreyOfEntry(const std::uint8_t* bgr) {
  return static_cast<std::uint8_t>((29 * bgr[0] + 150 * bgr[1] + 77 * bgr[2] + 128) >> 8);
}

// The levels of the palette's entries. Entries the file leaves out keep the
// levels of the palettes our encoder writes (4 bits from white at index 0,
// 8 bits from black), and so does a file with no palette at all.
void ReadPalette(BmpDecoder& s, const std::uint8_t* palette, std::uint32_t entries) {
  for (std::uint32_t i = 0; i < s.colours && i < 256; ++i) {
    s.greyOf[i] = s.bitsPerPixel == 4 ? static_cast<std::uint8_t>((15 - i) * 17) : static_cast<std::uint8_t>(i);
  }
  if (s.bitsPerPixel == 1) {
    s.invertBits = entries >= 2 && GreyOfEntry(palette) < GreyOfEntry(palette + 4);
    return;
  }
  for (std::uint32_t i = 0; i < entries && i < s.colours; ++i) s.greyOf[i] = GreyOfEntry(palette + 4 * i);
}

void ExpandRow(const BmpDecoder& s, const std::uint8_t* stored, std::uint8_t* row) {
  if (s.bitsPerPixel == 4) {
    for (std::uint32_t x = 0; x < s.width; ++x) {
      const std::uint8_t b = stored[x / 2];
      row[x] = s.greyOf[(x & 1) ? (b & 0x0F) : (b >> 4)];
    }
  } else if (s.bitsPerPixel == 8) {
    for (std::uint32_t x = 0; x < s.width; ++x) row[x] = s.greyOf[stored[x]];
  } else if (s.bitsPerPixel == 1 && s.invertBits) {
    for (std::uint32_t i = 0; i < s.outRowBytes; ++i) row[i] = static_cast<std::uint8_t>(~stored[i]);
    if (s.width % 8) row[s.outRowBytes - 1] &= static_cast<std::uint8_t>(0xFF00 >> (s.width % 8));
  } else {
    std::memcpy(row, stored, s.outRowBytes);
  }
}

std::uint32_t EmitHeldRow(BmpDecoder& s, CodecCall* call) {
  const std::uint32_t stored = s.rowsRead - 1 - s.rowsOut;  // the top row is stored last
  ExpandRow(s, s.held.data() + static_cast<std::size_t>(stored) * s.stride, call->out);
  call->produced = s.outRowBytes;
  ++s.rowsOut;
  return kRowProduced | kRowComplete;
}

}  // namespace

bool DecoderOpen(CodecInfo* info) {
  *info = CodecInfo{};
  auto* s = new (std::nothrow) BmpDecoder;
  if (!s) return false;
  info->state = s;
  info->headerSizeHint = kLargestHeaderRead;
  // Rows are taken one stride at a time whatever the record size.
  info->wantsGathering = true;
  return true;
}

std::uint32_t DecoderHeader(void* state, CodecCall* call) {
  BmpDecoder& s = *State(state);
  if (call->inLen < kHeadersSize) return kCodecHeaderBad;
  const std::uint8_t* h = call->in;
  const std::uint32_t dataOffset = lumaro::LoadLE32(h + 10);
  const std::uint32_t infoSize = lumaro::LoadLE32(h + 14);
  const std::int32_t width = static_cast<std::int32_t>(lumaro::LoadLE32(h + 18));
  const std::int32_t height = static_cast<std::int32_t>(lumaro::LoadLE32(h + kHeightOffset));
  const std::uint32_t bpp = lumaro::LoadLE16(h + 28);
  const std::uint32_t compression = lumaro::LoadLE32(h + 30);
  if (h[0] != 'B' || h[1] != 'M') return kCodecHeaderBad;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24) return kCodecHeaderBad;
  // Only uncompressed rows can be read; the sizes must describe a real image.
  if (compression != 0 || infoSize < kInfoHeaderSize || width <= 0 || width > 0xFFFF) return kCodecHeaderBad;
  if (height == INT32_MIN || dataOffset < kFileHeaderSize + infoSize) return kCodecHeaderBad;
  s.width = static_cast<std::uint32_t>(width);
  s.bitsPerPixel = bpp;
  s.stride = Stride(bpp, s.width);
  s.outRowBytes = bpp == 4 ? s.width : (bpp * s.width + 7) / 8;
  s.rows = static_cast<std::uint32_t>(height < 0 ? -height : height);
  s.bottomUp = height > 0;
  if (s.bottomUp && static_cast<std::uint64_t>(s.rows) * s.stride > kMaxHeldImage) return kCodecHeaderBad;
  s.colours = Colours(bpp);
  // The palette lies between the info header and the pixels: as many entries
  // as the file says it uses (all when it says 0), as far as the file holds.
  const std::uint32_t used = lumaro::LoadLE32(h + kColoursUsedOffset);
  const std::uint32_t paletteAt = kFileHeaderSize + infoSize;
  const std::uint64_t paletteEnd =
      std::min<std::uint64_t>({call->inLen, dataOffset, paletteAt + 4ull * s.colours});
  std::uint64_t entries = paletteEnd > paletteAt ? (paletteEnd - paletteAt) / 4 : 0;
  if (used != 0 && used < entries) entries = used;
  ReadPalette(s, h + paletteAt, static_cast<std::uint32_t>(entries));
  // The pixel data starts where the file header says, which may lie past what
  // the header call was given.
  call->consumed = std::min(dataOffset, call->inLen);
  s.skip = dataOffset - call->consumed;
  call->width = static_cast<std::uint16_t>(s.width);
  call->bitsPerPixel = static_cast<std::uint16_t>(bpp);
  call->rows = s.rows;
  call->xRes = DpiFromPixelsPerMetre(static_cast<std::int32_t>(lumaro::LoadLE32(h + 38)));
  call->yRes = DpiFromPixelsPerMetre(static_cast<std::int32_t>(lumaro::LoadLE32(h + 42)));
  call->colourKind = bpp == 1 ? 0 : bpp == 24 ? 2 : 1;
  return 0;
}

void DecoderRowSizes(void* state, RowSizes* sizes) { sizes->decoderInput = State(state)->stride; }

std::uint32_t DecoderRow(void* state, CodecCall* call) {
  BmpDecoder& s = *State(state);
  if (call->outCap < s.outRowBytes) return kRowFatal;
  if (call->inLen == 0) {
    if (s.bottomUp && s.rowsOut < s.rowsRead) return EmitHeldRow(s, call);
    return kRowFinished | (s.rowsOut < s.rows ? kRowConcealed : 0);  // cut short
  }
  if (s.skip > 0) {
    call->consumed = std::min(s.skip, call->inLen);
    s.skip -= call->consumed;
    return 0;
  }
  if (s.rowsRead >= s.rows) {
    if (s.bottomUp && s.rowsOut < s.rowsRead) return EmitHeldRow(s, call);
    call->consumed = call->inLen;  // past the last row: not image data
    return 0;
  }
  if (call->inLen < s.stride) {
    call->consumed = call->inLen;  // a partial last row
    return kRowConcealed;
  }
  call->consumed = s.stride;
  ++s.rowsRead;
  if (!s.bottomUp) {
    ExpandRow(s, call->in, call->out);
    call->produced = s.outRowBytes;
    ++s.rowsOut;
    return kRowProduced | kRowComplete;
  }
  s.held.insert(s.held.end(), call->in, call->in + s.stride);
  if (s.rowsRead < s.rows) return 0;
  return EmitHeldRow(s, call);
}

void DecoderClose(void* state) { delete State(state); }

}  // namespace codecbox::bmp
