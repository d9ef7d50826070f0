// BMP files as codecbox writes and reads them: a 14-byte file header, a 40-byte
// info header, the palette, and uncompressed rows padded to 4 bytes.
#pragma once

#include <cstdint>

#include "devsupport/codecbox/codec_ops.h"

namespace codecbox::bmp {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize;  // 54
constexpr std::uint32_t kLargestHeader = kHeadersSize + 4 * 256;          // 1078
// Files of other writers may carry the longest info header (version 5, 124
// bytes) before a full palette: the decoder reads that much at once.
constexpr std::uint32_t kLargestInfoHeader = 124;
constexpr std::uint32_t kLargestHeaderRead = kFileHeaderSize + kLargestInfoHeader + 4 * 256;  // 1162
constexpr std::uint32_t kFileSizeOffset = 2;
constexpr std::uint32_t kHeightOffset = 22;
constexpr std::uint32_t kImageSizeOffset = 34;

inline std::uint32_t Stride(std::uint32_t bitsPerPixel, std::uint32_t width) {
  const std::uint64_t bytes = (static_cast<std::uint64_t>(bitsPerPixel) * width + 7) / 8;
  return static_cast<std::uint32_t>((bytes + 3) & ~std::uint64_t{3});
}

inline std::uint32_t Colours(std::uint32_t bitsPerPixel) { return bitsPerPixel < 24 ? 1u << bitsPerPixel : 0; }

// 16.16 dots per inch to pixels per metre and back (39.37 inches a metre).
std::int32_t PixelsPerMetre(std::uint32_t dpi16);
std::uint32_t DpiFromPixelsPerMetre(std::int32_t ppm);

// The two halves of the coding.
bool EncoderOpen(CodecInfo* info);
void EncoderOptions(void* state, const CodecSettings& settings);
std::uint32_t EncoderHeader(void* state, CodecCall* call);
void EncoderRowSizes(void* state, RowSizes* sizes);
std::uint32_t EncoderRow(void* state, CodecCall* call);
void EncoderClose(void* state, HeaderPatchList* patches);
bool DecoderOpen(CodecInfo* info);
std::uint32_t DecoderHeader(void* state, CodecCall* call);
void DecoderRowSizes(void* state, RowSizes* sizes);
std::uint32_t DecoderRow(void* state, CodecCall* call);
void DecoderClose(void* state);

}  // namespace codecbox::bmp
