// The enlargements of whole bands: every source pixel is replicated F or F + 1
// times across (the horizontal accumulator restarts on every row) and every
// source row F or F + 1 times down. The 1-bit one expands 4 pixels at a time
// through a table, and a whole byte at a time for whole factors.
#include <bit>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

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

// A whole factor turns each source byte into exactly `Factor` destination
// bytes, which `expansions` holds most significant byte first.
template <std::uint32_t Factor>
void ExpandWholeKBytes(const std::uint8_t* in, std::uint32_t bytes, const std::uint64_t* expansions,
                       std::uint8_t* out) {
  for (std::uint32_t i = 0; i < bytes; ++i, out += Factor) std::memcpy(out, &expansions[in[i]], Factor);
}

#if defined(__x86_64__) || defined(__i386__)
bool HasByteShuffles() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}

// Doubles the pixels of 16 source bytes: each nibble's 4 pixels become a
// byte through a byte shuffle, and the two bytes of each source byte are
// interleaved, high nibble first.
__attribute__((target("ssse3"))) inline void DoubleSixteenKBytes(const std::uint8_t* in, std::uint8_t* out) {
  const __m128i doubled = _mm_setr_epi8(0x00, 0x03, 0x0C, 0x0F, 0x30, 0x33, 0x3C, 0x3F, static_cast<char>(0xC0),
                                        static_cast<char>(0xC3), static_cast<char>(0xCC), static_cast<char>(0xCF),
                                        static_cast<char>(0xF0), static_cast<char>(0xF3), static_cast<char>(0xFC),
                                        static_cast<char>(0xFF));
  const __m128i low4 = _mm_set1_epi8(0x0F);
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  const __m128i high = _mm_shuffle_epi8(doubled, _mm_and_si128(_mm_srli_epi16(v, 4), low4));
  const __m128i low = _mm_shuffle_epi8(doubled, _mm_and_si128(v, low4));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(high, low));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi8(high, low));
}

// Sixteen source bytes at a time; a rest of fewer goes as the last sixteen,
// rewriting the doubled bytes before it with the same values. Answers the
// source bytes done: all of them, or none of fewer than sixteen.
__attribute__((target("ssse3"))) std::uint32_t DoubleKBytesShuffled(const std::uint8_t* in, std::uint32_t bytes,
                                                                    std::uint8_t* out) {
  if (bytes < 16) return 0;
  std::uint32_t i = 0;
  for (; i + 16 <= bytes; i += 16) DoubleSixteenKBytes(in + i, out + 2 * static_cast<std::size_t>(i));
  if (i < bytes) DoubleSixteenKBytes(in + bytes - 16, out + 2 * static_cast<std::size_t>(bytes - 16));
  return bytes;
}

bool HasWideShuffles() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

// The same on 32 source bytes: the interleaving works within each 16-byte
// half, so the halves of the two results are put back in order.
__attribute__((target("avx2"))) inline void DoubleThirtyTwoKBytes(const std::uint8_t* in, std::uint8_t* out) {
  const __m256i doubled = _mm256_broadcastsi128_si256(
      _mm_setr_epi8(0x00, 0x03, 0x0C, 0x0F, 0x30, 0x33, 0x3C, 0x3F, static_cast<char>(0xC0), static_cast<char>(0xC3),
                    static_cast<char>(0xCC), static_cast<char>(0xCF), static_cast<char>(0xF0), static_cast<char>(0xF3),
                    static_cast<char>(0xFC), static_cast<char>(0xFF)));
  const __m256i low4 = _mm256_set1_epi8(0x0F);
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
  const __m256i high = _mm256_shuffle_epi8(doubled, _mm256_and_si256(_mm256_srli_epi16(v, 4), low4));
  const __m256i low = _mm256_shuffle_epi8(doubled, _mm256_and_si256(v, low4));
  const __m256i first = _mm256_unpacklo_epi8(high, low), second = _mm256_unpackhi_epi8(high, low);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permute2x128_si256(first, second, 0x20));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 32), _mm256_permute2x128_si256(first, second, 0x31));
}

__attribute__((target("avx2"))) std::uint32_t DoubleKBytesWide(const std::uint8_t* in, std::uint32_t bytes,
                                                               std::uint8_t* out) {
  std::uint32_t i = 0;
  for (; i + 32 <= bytes; i += 32) DoubleThirtyTwoKBytes(in + i, out + 2 * static_cast<std::size_t>(i));
  if (i < bytes) DoubleThirtyTwoKBytes(in + bytes - 32, out + 2 * static_cast<std::size_t>(bytes - 32));
  return bytes;
}
#endif

// Whether doubling `bytes` source bytes goes wholly through the shuffles,
// which need no table.
bool ShufflesDouble(std::uint32_t bytes) {
#if defined(__x86_64__) || defined(__i386__)
  return bytes >= 16 && HasByteShuffles();
#else
  return false;
#endif
}

void DoubleKBytes(const std::uint8_t* in, std::uint32_t bytes, const std::uint64_t* expansions, std::uint8_t* out) {
#if defined(__x86_64__) || defined(__i386__)
  if (ShufflesDouble(bytes)) {
    if (bytes >= 32 && HasWideShuffles()) DoubleKBytesWide(in, bytes, out);
    else DoubleKBytesShuffled(in, bytes, out);
    return;
  }
#endif
  ExpandWholeKBytes<2>(in, bytes, expansions, out);
}

void ExpandWholeKBytes(const std::uint8_t* in, std::uint32_t bytes, std::uint32_t factor,
                       const std::uint64_t* expansions, std::uint8_t* out) {
  switch (factor) {
    case 1: std::memcpy(out, in, bytes); break;
    case 2: DoubleKBytes(in, bytes, expansions, out); break;
    case 3: ExpandWholeKBytes<3>(in, bytes, expansions, out); break;
    case 4: ExpandWholeKBytes<4>(in, bytes, expansions, out); break;
    case 5: ExpandWholeKBytes<5>(in, bytes, expansions, out); break;
    default: ExpandWholeKBytes<6>(in, bytes, expansions, out); break;
  }
}

void ExpandKRow(const std::uint8_t* in, std::uint32_t width, Accumulator& horizontal, const std::uint32_t* table,
                const std::uint64_t* expansions, std::uint8_t* out) {
  const std::uint32_t factor = horizontal.Factor();
  const std::uint32_t wholeBytes = width / 8;
  std::uint8_t* rest = out;
  if (horizontal.Remainder() == 0) {
    // A whole factor earns no extra copies.
    ExpandWholeKBytes(in, wholeBytes, factor, expansions, out);
    rest = out + static_cast<std::size_t>(factor) * wholeBytes;
  }
  BitAppender appender(rest);
  if (horizontal.Remainder() != 0) ExpandKBytes(in, wholeBytes, horizontal, table, appender);
  // The last width mod 8 pixels are enlarged like the others, one at a time.
  for (std::uint32_t x = wholeBytes * 8; x < width; ++x) {
    const std::uint32_t copies = horizontal.Next();
    const bool white = scaling::PixelWhite1(in, x);
    appender.Append(white && copies > 0 ? ~0u << (32 - copies) : 0u, copies);
  }
  appender.Finish();
}

// The table's first sixteen entries, as BuildVGUpscaleLUT makes them: each
// of the nibble's four pixels `factor` times, left-aligned.
void BuildWholeKNibbles(std::uint32_t factor, std::uint32_t table[16]) {
  const std::uint32_t run = (1u << factor) - 1;
  for (std::uint32_t n = 0; n < 16; ++n) {
    std::uint32_t entry = 0;
    for (std::uint32_t pixel = 0; pixel < 4; ++pixel)
      if ((n >> (3 - pixel)) & 1) entry |= run << (32 - factor * (pixel + 1));
    table[n] = entry;
  }
}

// The whole-factor expansion of every byte from the table's nibbles: 8 x
// factor bits, left-aligned, stored most significant byte first.
void BuildWholeKExpansions(std::uint32_t factor, const std::uint32_t* table, std::uint64_t expansions[256]) {
  for (std::uint32_t b = 0; b < 256; ++b) {
    const std::uint64_t bits = static_cast<std::uint64_t>(table[b >> 4]) << 32 |
                               static_cast<std::uint64_t>(table[b & 0x0F]) << (32 - 4 * factor);
    expansions[b] = std::endian::native == std::endian::little ? __builtin_bswap64(bits) : bits;
  }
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
  // The expansion table and, for whole factors, every byte's expansion.
  WorkBlock tableBlock(context->memory, 256 * (sizeof(std::uint64_t) + sizeof(std::uint32_t)), true);
  if (tableBlock.Result() != 0) return tableBlock.Result();
  auto* expansions = reinterpret_cast<std::uint64_t*>(tableBlock.Data());
  auto* table = reinterpret_cast<std::uint32_t*>(tableBlock.Data() + 256 * sizeof(std::uint64_t));
  Accumulator horizontal(dst->bmWidth, src->bmWidth);
  if (horizontal.Factor() > 0xFFFF) return kScaleFactorTooLarge;
  if (horizontal.Remainder() != 0) {
    if (const std::int32_t result = BuildVGUpscaleLUT(static_cast<std::uint16_t>(horizontal.Factor()), table);
        result != 0)
      return result;
  } else {
    // A whole factor earns no extra copies: only the table's first sixteen
    // entries are used, for every byte's expansion.
    if (horizontal.Factor() > kMaxKUpscaleFactor) return kScaleFactorTooLarge;
    BuildWholeKNibbles(horizontal.Factor(), table);
    if (horizontal.Factor() != 2 || !ShufflesDouble(src->bmWidth / 8))
      BuildWholeKExpansions(horizontal.Factor(), table, expansions);
  }
  Accumulator vertical(dst->bmHeight, src->bmHeight);
  std::uint32_t row = 0;
  for (std::uint32_t y = 0; y < src->bmHeight; ++y) {
    horizontal.Restart();
    ExpandKRow(RowOf(src, y, 0), src->bmWidth, horizontal, table, expansions, RowOf(dst, row, 0));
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
