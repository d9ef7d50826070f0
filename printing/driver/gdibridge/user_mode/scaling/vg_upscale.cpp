// The enlargements of whole bands: every source pixel is replicated F or F + 1
// times across (the horizontal accumulator restarts on every row) and every
// source row F or F + 1 times down. The 1-bit one expands 4 pixels at a time
// through a table.
#include <bit>
#include <cstring>

#include "printing/driver/gdibridge/user_mode/scaling/band_scaling.h"
#include "printing/driver/gdibridge/user_mode/scaling/scaling_support.h"
#include "printing/printcore/vp_device_context.h"

namespace gdibridge {

using scaling::Accumulator;
using scaling::RowOf;
using scaling::WorkBlock;

std::int32_t BuildVGUpscaleLUT(std::uint16_t factor, std::uint32_t table[256]) {
  if (factor > kMaxKUpscaleFactor) return kScaleFactorTooLarge;
  for (std::uint32_t e = 0; e < 256; ++e) {
    std::uint32_t entry = 0;
    std::int32_t bit = 31;
    for (std::uint32_t pixel = 0; pixel < 4; ++pixel) {
      const bool white = (e >> (3 - pixel)) & 1;
      const std::uint32_t copies = factor + ((e >> (7 - pixel)) & 1);
      for (std::uint32_t c = 0; c < copies; ++c, --bit)
        if (white) entry |= 1u << bit;
    }
    table[e] = entry;
  }
  return 0;
}

namespace {

std::uint32_t HostToBigEndian(std::uint32_t value) {
  if constexpr (std::endian::native == std::endian::little) return __builtin_bswap32(value);
  return value;
}

// Appends left-aligned runs of bits to a row, 4 bytes at a time.
class BitAppender {
 public:
  explicit BitAppender(std::uint8_t* row) : out_(row) {}
  void Append(std::uint32_t bits, std::uint32_t length) {
    pending_ |= static_cast<std::uint64_t>(bits) << (32 - count_);
    count_ += length;
    if (count_ >= 32) {
      // Most significant byte first, whatever the host's byte order.
      const std::uint32_t word = HostToBigEndian(static_cast<std::uint32_t>(pending_ >> 32));
      std::memcpy(out_, &word, 4);
      out_ += 4;
      pending_ <<= 32;
      count_ -= 32;
    }
  }
  // Whole bytes, then a partial one whose low bits are white.
  void Finish() {
    for (; count_ >= 8; count_ -= 8, pending_ <<= 8) *out_++ = static_cast<std::uint8_t>(pending_ >> 56);
    if (count_ > 0) *out_ = static_cast<std::uint8_t>((pending_ >> 56) | (0xFFu >> count_));
    count_ = 0;
  }

 private:
  std::uint8_t* out_;
  std::uint64_t pending_ = 0;
  std::uint32_t count_ = 0;
};

// Each pixel of each nibble asks the accumulator whether it earns an extra
// copy; the table entry of (markers, nibble) holds the expansion.
void ExpandKBytes(const std::uint8_t* in, std::uint32_t bytes, Accumulator& horizontal, const std::uint32_t* table,
                  BitAppender& appender) {
  const std::uint32_t factor = horizontal.Factor();
  for (std::uint32_t i = 0; i < bytes; ++i) {
    for (std::uint32_t nibble = in[i] >> 4, half = 0; half < 2; ++half, nibble = in[i] & 0x0F) {
      std::uint32_t markers = 0;
      for (std::uint32_t pixel = 0; pixel < 4; ++pixel)
        if (horizontal.Next() > factor) markers |= 0x80u >> pixel;
      appender.Append(table[markers | nibble], 4 * factor + static_cast<std::uint32_t>(std::popcount(markers)));
    }
  }
}

void ExpandKRow(const std::uint8_t* in, std::uint32_t width, Accumulator& horizontal, const std::uint32_t* table,
                std::uint8_t* out) {
  const std::uint32_t factor = horizontal.Factor();
  BitAppender appender(out);
  const std::uint32_t wholeBytes = width / 8;
  if (horizontal.Remainder() == 0 && factor <= 4) {
    // A whole factor earns no extra copies: both nibbles of a byte go out as
    // one run of 8 x factor bits.
    for (std::uint32_t i = 0; i < wholeBytes; ++i)
      appender.Append(table[in[i] >> 4] | (table[in[i] & 0x0F] >> (4 * factor)), 8 * factor);
  } else {
    ExpandKBytes(in, wholeBytes, horizontal, table, appender);
  }
  // The last width mod 8 pixels are enlarged like the others, one at a time.
  for (std::uint32_t x = wholeBytes * 8; x < width; ++x) {
    const std::uint32_t copies = horizontal.Next();
    const bool white = scaling::PixelWhite1(in, x);
    appender.Append(white && copies > 0 ? ~0u << (32 - copies) : 0u, copies);
  }
  appender.Finish();
}

// Copies the finished destination row `row` into the rows after it: one
// source row fills `copies` destination rows.
void RepeatRow(QXBITMAP* dst, std::uint32_t row, std::uint32_t copies) {
  const std::size_t bytes = static_cast<std::size_t>(dst->bmWidthBytes) * dst->bmPlanes;
  for (std::uint32_t k = 1; k < copies; ++k) std::memcpy(RowOf(dst, row + k, 0), RowOf(dst, row, 0), bytes);
}

bool Enlarges(const QXBITMAP* src, const QXBITMAP* dst) {
  return dst->bmWidth >= src->bmWidth && dst->bmHeight >= src->bmHeight;
}

std::int32_t Upscale8(BITMAP_OBJ* source, BITMAP_OBJ* destination, std::uint8_t planes) {
  QXBITMAP* src = scaling::UsableBitmap(source, planes, 8);
  QXBITMAP* dst = scaling::UsableBitmap(destination, planes, 8);
  if (src == nullptr || dst == nullptr || !Enlarges(src, dst)) return kScaleBadExtent;
  Accumulator horizontal(dst->bmWidth, src->bmWidth);
  Accumulator vertical(dst->bmHeight, src->bmHeight);
  const std::uint32_t factor = horizontal.Factor();
  std::uint32_t row = 0;
  for (std::uint32_t y = 0; y < src->bmHeight; ++y) {
    for (std::uint32_t plane = 0; plane < planes; ++plane) {
      const std::uint8_t* in = RowOf(src, y, plane);
      std::uint8_t* out = RowOf(dst, row, plane);
      horizontal.Restart();
      for (std::uint32_t x = 0; x < src->bmWidth; ++x) {
        const std::uint8_t value = in[x];
        const std::uint32_t copies = horizontal.Next();
        if (copies == factor && factor <= 4) {
          // The common case unrolled: whole factors need no loop.
          out[0] = value;
          if (factor > 1) out[1] = value;
          if (factor > 2) out[2] = value;
          if (factor > 3) out[3] = value;
        } else {
          std::memset(out, value, copies);
        }
        out += copies;
      }
    }
    const std::uint32_t copies = vertical.Next();
    RepeatRow(dst, row, copies);
    row += copies;
  }
  return 0;
}

}  // namespace

std::int32_t VGUpscaleKBitmap(VPDeviceContext* context, BITMAP_OBJ* source, BITMAP_OBJ* destination) {
  QXBITMAP* src = scaling::UsableBitmap(source, 1, 1);
  QXBITMAP* dst = scaling::UsableBitmap(destination, 1, 1);
  if (src == nullptr || dst == nullptr || !Enlarges(src, dst)) return kScaleBadExtent;
  if (context == nullptr) return -4;
  WorkBlock tableBlock(context->memory, 256 * sizeof(std::uint32_t), true);
  if (tableBlock.Result() != 0) return tableBlock.Result();
  auto* table = reinterpret_cast<std::uint32_t*>(tableBlock.Data());
  Accumulator horizontal(dst->bmWidth, src->bmWidth);
  if (horizontal.Factor() > 0xFFFF) return kScaleFactorTooLarge;
  if (const std::int32_t result = BuildVGUpscaleLUT(static_cast<std::uint16_t>(horizontal.Factor()), table);
      result != 0)
    return result;
  Accumulator vertical(dst->bmHeight, src->bmHeight);
  std::uint32_t row = 0;
  for (std::uint32_t y = 0; y < src->bmHeight; ++y) {
    horizontal.Restart();
    ExpandKRow(RowOf(src, y, 0), src->bmWidth, horizontal, table, RowOf(dst, row, 0));
    const std::uint32_t copies = vertical.Next();
    RepeatRow(dst, row, copies);
    row += copies;
  }
  return 0;
}

std::int32_t VGUpscaleIndexedBitmap(VPDeviceContext*, BITMAP_OBJ* source, BITMAP_OBJ* destination) {
  return Upscale8(source, destination, 1);
}

std::int32_t VGUpscaleRGBBitmap(VPDeviceContext*, BITMAP_OBJ* source, BITMAP_OBJ* destination) {
  return Upscale8(source, destination, 3);
}

}  // namespace gdibridge
