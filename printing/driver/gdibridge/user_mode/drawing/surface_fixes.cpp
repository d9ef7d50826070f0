// Surface conversions, colour order, row order and mirroring.
#include "printing/driver/gdibridge/user_mode/drawing/surface_fixes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "printing/driver/gdibridge/user_mode/drawing/image_server_proxies.h"
#include "printing/driver/gdibridge/user_mode/drawing/surface_fixes_simd.h"

namespace gdibridge {
namespace {

// Component c of n bits becomes floor(c * 255 / (2^n - 1)).
template <int Bits>
constexpr std::array<std::uint8_t, (1 << Bits)> ScaleTable() {
  // The division makes both ends exact: 0 stays 0 and the largest component becomes 255. In
  // between it rounds down, so 16 of 5 bits gives 16 * 255 / 31 = 131 and 32 of 6 bits gives 32 *
  // 255 / 63 = 129.
  std::array<std::uint8_t, (1 << Bits)> table{};
  for (int c = 0; c < (1 << Bits); ++c) table[c] = static_cast<std::uint8_t>(c * 255 / ((1 << Bits) - 1));
  return table;
}
constexpr auto kScale5 = ScaleTable<5>();
constexpr auto kScale6 = ScaleTable<6>();

struct Field {
  int shift;
  int bits;
};
// Where each byte of the 24-bit pixel comes from in the 16-bit one; byte0 is the one stored first
// in memory.
struct Layout16 {
  Field byte0, byte1, byte2;
};
// Code 1 and every code without a case of its own get 5-5-5, whose top bit is ignored.
Layout16 LayoutOf(std::uint16_t layout) {
  switch (layout) {
    case 2: return {{0, 5}, {5, 5}, {10, 6}};
    case 3: return {{0, 5}, {5, 6}, {11, 5}};
    case 4: return {{0, 6}, {6, 5}, {11, 5}};
    default: return {{0, 5}, {5, 5}, {10, 5}};
  }
}

// A field must be 5 or 6 bits wide, since there are tables for these widths only. With layout 3,
// pixel 0xF800 gives 0 for byte0 and byte1, and 31, scaled to 255, for byte2.
inline std::uint8_t Component(std::uint32_t pixel, Field f) {
  const std::uint32_t c = (pixel >> f.shift) & ((1u << f.bits) - 1);
  return f.bits == 6 ? kScale6[c] : kScale5[c];
}

// Rounded up to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2. The product is 64-bit so
// that a large width cannot wrap, and the width must not be negative, which SurfaceRowsFit rules
// out before it calls this.
std::uint64_t RowBytes(const OURSURFOBJ& s) {
  return (static_cast<std::uint64_t>(s.width) * BMFtoBPP(s.format) + 7) / 8;
}

// Rows are padded to a multiple of 4 bytes: width 5 gives (120 + 31) / 32 = 4 words, so 16 bytes
// for 15 bytes of pixels.
std::int32_t Stride24(std::int32_t width) {
  return static_cast<std::int32_t>(((static_cast<std::int64_t>(width) * 24 + 31) / 32) * 4);
}

constexpr std::array<std::uint8_t, 256> kReversedBits = [] {
  std::array<std::uint8_t, 256> table{};
  for (int b = 0; b < 256; ++b)
    for (int bit = 0; bit < 8; ++bit)
      if (b & (1 << bit)) table[b] = static_cast<std::uint8_t>(table[b] | 0x80 >> bit);
  return table;
}();

std::uint8_t ReverseBits(std::uint8_t b) { return kReversedBits[b]; }

// Reverses `count` bytes of each of `rows` rows: the bulk with shuffles
// where they run, the rest eight bytes at a time from both ends, after
// which `within` fixes each byte the plain loops moved.
template <class Within>
void ReverseRows(std::uint8_t* bits, std::size_t stride, std::size_t rows, std::size_t count,
                 surface_rows::ByteOrder order, Within within) {
  // `done` counts the bytes finished at each end of every row, already passed through `order`.
  // With an odd count it may be rounded up past the middle, 17 for 33 bytes, hence the doubled
  // comparison rather than a test for equality.
  const std::size_t done = surface_rows::ReverseBytes(bits, stride, rows, count, order);
  if (2 * done >= count) return;
  for (std::size_t y = 0; y < rows; ++y) {
    std::uint8_t* row = bits + stride * y;
    std::size_t i = done, j = count - done;
    // At least 16 bytes must remain, or the two 8-byte words would overlap and the second store
    // would spoil the first.
    for (; j - i >= 16; i += 8, j -= 8) {
      std::uint64_t a, b;
      std::memcpy(&a, row + i, 8);
      std::memcpy(&b, row + j - 8, 8);
      a = __builtin_bswap64(a);
      b = __builtin_bswap64(b);
      std::memcpy(row + i, &b, 8);
      std::memcpy(row + j - 8, &a, 8);
    }
    // Fewer than 16 bytes are left in the middle here.
    std::reverse(row + i, row + j);
    // Only the span the kernel left is touched: nibble swap and bit reversal each undo themselves,
    // so a second pass over the outer bytes would restore their old pixel order. The middle byte
    // of an odd span does not move but still needs its own pixels turned.
    for (std::size_t k = done; k < count - done; ++k) row[k] = within(row[k]);
  }
}

// Shifts `count` bytes right (towards later pixels) by `bits` below 8.
void ShiftRowRight(std::uint8_t* row, std::size_t count, int bits) {
  // Runs from the last byte to the first, because each byte takes bits from its left neighbour,
  // which must still hold its old value. Zeros enter at the first pixel's side.
  for (std::size_t i = count; i-- > 0;) {
    const std::uint8_t before = i > 0 ? row[i - 1] : 0;
    row[i] = static_cast<std::uint8_t>(row[i] >> bits | before << (8 - bits));
  }
}

// Mirrors rows of pixels smaller than a byte: the row's pixels are first
// moved to its last byte's end, so that a reversal of the bytes and of the
// pixels within each byte ends them at the first byte's start.
template <class Within>
void MirrorPackedRows(OURSURFOBJ* s, int bpp, surface_rows::ByteOrder order, Within within) {
  // Example with 3 pixels of 4 bits, bytes 12 3x: count is 2 and spare is 4, the shift gives 01
  // 23, and reversing bytes and nibbles gives 32 10. The pixels now read 3, 2, 1 from the start of
  // the row, and the unused nibble is 0 whatever x was.
  const std::size_t width = static_cast<std::size_t>(s->width), stride = static_cast<std::size_t>(s->stride);
  const std::size_t count = (width * static_cast<std::size_t>(bpp) + 7) / 8;
  const int spare = static_cast<int>(count * 8 - width * static_cast<std::size_t>(bpp));
  if (spare != 0)
    for (std::int32_t y = 0; y < s->height; ++y) ShiftRowRight(s->bits + stride * y, count, spare);
  ReverseRows(s->bits, stride, static_cast<std::size_t>(s->height), count, order, within);
}

// The width must be at least 1, since `hi` starts at the last pixel not yet done and is computed
// unsigned. The kernel's result is pixels finished at each end; after a complete reversal `hi`
// lies below `lo` and the loop does not run.
void MirrorRow24(std::uint8_t* row, std::int32_t width) {
  const std::size_t done = surface_rows::ReversePixels24(row, static_cast<std::size_t>(width));
  std::uint8_t* lo = row + 3 * done;
  std::uint8_t* hi = row + 3 * (static_cast<std::size_t>(width) - 1 - done);
  for (; lo < hi; lo += 3, hi -= 3) {
    std::swap(lo[0], hi[0]);
    std::swap(lo[1], hi[1]);
    std::swap(lo[2], hi[2]);
  }
}

// Whole strides are exchanged, padding included, and the middle row of an odd height stays put.
// The stride must already be known to be non-negative and to fit the bits; the callers check this
// with SurfaceRowsFit.
void FlipRows(OURSURFOBJ* s) {
  if (s->bits == nullptr || s->height < 2) return;
  const std::size_t stride = static_cast<std::size_t>(s->stride);
  std::vector<std::uint8_t> spare(stride);
  for (std::int32_t i = 0; i < s->height / 2; ++i) {
    std::uint8_t* a = s->bits + stride * i;
    std::uint8_t* b = s->bits + stride * (s->height - 1 - i);
    std::memcpy(spare.data(), a, stride);
    std::memcpy(a, b, stride);
    std::memcpy(b, spare.data(), stride);
  }
}

// Exchanges bytes 0 and 2 of `count` 3-byte pixels; four pixels at a time
// as three 32-bit words (b0 g0 r0 b1 | g1 r1 b2 g2 | r2 b3 g3 r3).
void SwapRedBlue(std::uint8_t* p, std::int32_t count) {
  // The kernel returns how many pixels it finished from the start of the row, 0 where it cannot
  // run, and the loops below carry on from there.
  std::int32_t x = static_cast<std::int32_t>(surface_rows::SwapRedBlue(p, static_cast<std::size_t>(count)));
  p += 3 * static_cast<std::size_t>(x);
  if constexpr (std::endian::native == std::endian::little) {
    for (; x + 4 <= count; x += 4, p += 12) {
      std::uint32_t w0, w1, w2;
      // All three words are read before any is written, because pixels 1 and 2 straddle the word
      // borders and need bytes from the neighbouring word.
      std::memcpy(&w0, p, 4), std::memcpy(&w1, p + 4, 4), std::memcpy(&w2, p + 8, 4);
      // The results are r0 g0 b0 r1, then g1 b1 r2 g2, then b2 r3 g3 b3: greens keep their places,
      // while r1, b1, r2 and b2 cross into another word.
      const std::uint32_t n0 = (w0 & 0x0000FF00u) | (w0 >> 16 & 0xFF) | (w0 & 0xFF) << 16 | (w1 >> 8 & 0xFF) << 24;
      const std::uint32_t n1 = (w1 & 0xFF0000FFu) | (w0 >> 24) << 8 | (w2 & 0xFF) << 16;
      const std::uint32_t n2 = (w2 & 0x00FF0000u) | (w1 >> 16 & 0xFF) | (w2 >> 24) << 8 | (w2 >> 8 & 0xFF) << 24;
      std::memcpy(p, &n0, 4), std::memcpy(p + 4, &n1, 4), std::memcpy(p + 8, &n2, 4);
    }
  }
  for (; x < count; ++x, p += 3) std::swap(p[0], p[2]);
}

}  // namespace

// An unknown format gives 0, which SurfaceRowsFit takes as a reason to refuse the surface.
std::uint16_t BMFtoBPP(std::uint32_t format) {
  switch (format) {
    case kBmf1Bpp: return 1;
    case kBmf4Bpp: case kBmf4Rle: return 4;
    case kBmf8Bpp: case kBmf8Rle: return 8;
    case kBmf16Bpp: return 16;
    case kBmf24Bpp: return 24;
    case kBmf32Bpp: return 32;
    default: return 0;
  }
}

// The values agree with the Windows constants BI_RGB (0), BI_RLE8 (1) and BI_RLE4 (2). The fixes
// that move rows test for 0 here, since SurfaceRowsFit alone lets compressed surfaces through.
std::uint16_t BMFtoCompression(std::uint32_t format) {
  if (format == kBmf4Rle) return 2;
  if (format == kBmf8Rle) return 1;
  return 0;
}

bool SurfaceRowsFit(const OURSURFOBJ& s) {
  if (s.format == kBmf4Rle || s.format == kBmf8Rle) return true;
  // Negative values must go first: the casts to unsigned below would turn them into huge numbers.
  // An empty surface then passes even with null bits, so callers still have to allow for a null
  // pointer.
  if (s.width < 0 || s.height < 0 || s.stride < 0 || BMFtoBPP(s.format) == 0) return false;
  if (s.height == 0 || s.width == 0) return true;
  return s.bits != nullptr && static_cast<std::uint64_t>(s.stride) >= RowBytes(s) &&
         static_cast<std::uint64_t>(s.stride) * static_cast<std::uint64_t>(s.height) <= s.bitsSize;
}

namespace {
// Every 16-bit pixel of a layout as its three bytes in the low 24 bits of a
// little-endian word, made on first use (256 KB a layout).
const std::uint32_t* PixelTable(std::uint16_t layout) {
  const auto make = [](std::uint16_t code) {
    auto table = std::make_unique<std::uint32_t[]>(65536);
    const Layout16 l = LayoutOf(code);
    for (std::uint32_t p = 0; p < 65536; ++p)
      table[p] = static_cast<std::uint32_t>(Component(p, l.byte0)) | static_cast<std::uint32_t>(Component(p, l.byte1)) << 8 |
                 static_cast<std::uint32_t>(Component(p, l.byte2)) << 16;
    return table;
  };
  // The first call builds all four tables at once, whichever layout it asks for; C++ makes this
  // initialisation of a local static run once even with several threads.
  static const std::unique_ptr<std::uint32_t[]> tables[4] = {make(1), make(2), make(3), make(4)};
  return tables[layout >= 2 && layout <= 4 ? layout - 1 : 0].get();
}
}  // namespace

void Convert16To24(const std::uint8_t* from, std::uint8_t* to, std::size_t count, std::uint16_t layout) {
  // The code after the loop always converts one last pixel, so a count of 0 has to leave here.
  if (count == 0) return;
  const std::uint32_t* table = PixelTable(layout);
  // Each pixel but the last is stored as a whole word, its fourth byte
  // overwritten by the next pixel; the last stores its three bytes only.
  for (std::size_t i = 0; i + 1 < count; ++i, from += 2, to += 3) {
    // The index is put together from single bytes, so the pixel is read as little-endian on any
    // machine and needs no alignment. Bytes 00 7C in 5-5-5 form 0x7C00 and come out as 00 00 FF.
    const std::uint32_t v = table[static_cast<std::uint32_t>(from[0]) | static_cast<std::uint32_t>(from[1]) << 8];
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(to, &v, 4);
    } else {
      to[0] = static_cast<std::uint8_t>(v), to[1] = static_cast<std::uint8_t>(v >> 8);
      to[2] = static_cast<std::uint8_t>(v >> 16);
    }
  }
  const std::uint32_t v = table[static_cast<std::uint32_t>(from[0]) | static_cast<std::uint32_t>(from[1]) << 8];
  to[0] = static_cast<std::uint8_t>(v), to[1] = static_cast<std::uint8_t>(v >> 8), to[2] = static_cast<std::uint8_t>(v >> 16);
}

namespace {
// memcpy lets a word be read at any address; a 3-byte pixel row gives no 4-byte alignment.
std::uint32_t Load32(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
void Store32(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }
}  // namespace

void Convert32To24(std::uint8_t* row, std::size_t count) {
  // Writing never overtakes reading: pixel i goes from 4i to 3i. Four
  // pixels at a time are read whole before their 12 bytes are written.
  std::size_t i = surface_rows::Pack32To24(row, count);
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 4 <= count; i += 4) {
      // The fourth byte of each pixel is masked off, or it would be ORed into the next pixel's
      // first byte.
      const std::uint32_t p0 = Load32(row + 4 * i) & 0xFFFFFF, p1 = Load32(row + 4 * i + 4) & 0xFFFFFF;
      const std::uint32_t p2 = Load32(row + 4 * i + 8) & 0xFFFFFF, p3 = Load32(row + 4 * i + 12) & 0xFFFFFF;
      // Four 3-byte pixels fill three words: p0 with byte 0 of p1, bytes 1 and 2 of p1 with bytes
      // 0 and 1 of p2, then byte 2 of p2 with p3.
      Store32(row + 3 * i, p0 | p1 << 24);
      Store32(row + 3 * i + 4, p1 >> 8 | p2 << 16);
      Store32(row + 3 * i + 8, p2 >> 16 | p3 << 8);
    }
  }
  for (; i < count; ++i) {
    row[3 * i] = row[4 * i];
    row[3 * i + 1] = row[4 * i + 1];
    row[3 * i + 2] = row[4 * i + 2];
  }
}

bool FixSurf(OURSURFOBJ* surface, std::unique_ptr<OURSURFOBJ>* converted, const ISSDATA* server) {
  // Whatever `converted` held is destroyed on every path, so `surface` must not be an object it
  // still owns.
  converted->reset();
  if (surface == nullptr) return false;
  // Comes before any change, so a server's surface keeps its stride, format and flags and is not
  // checked for fit.
  if (CheckImageServerDIB(server, surface->bits)) return true;
  // SurfaceRowsFit refuses a negative stride, so the sign is dropped first. Row order is judged by
  // kSurfTopDown alone.
  if (surface->stride < 0) surface->stride = -surface->stride;
  if (!SurfaceRowsFit(*surface)) return false;
  OURSURFOBJ* drawn = surface;
  if (surface->format == kBmf16Bpp) {
    auto made = std::unique_ptr<OURSURFOBJ>(new (std::nothrow) OURSURFOBJ());
    if (!made) return false;
    made->width = surface->width;
    made->height = surface->height;
    made->stride = Stride24(surface->width);
    const std::uint64_t size = static_cast<std::uint64_t>(made->stride) * static_cast<std::uint64_t>(made->height);
    // bitsSize holds 32 bits, so a larger result is refused rather than cut short.
    if (size > UINT32_MAX) return false;
    made->bitsSize = static_cast<std::uint32_t>(size);
    // Only the rows' padding needs clearing: the conversion writes the rest.
    made->ownBits.reset(new (std::nothrow) std::uint8_t[size == 0 ? 1 : size]);
    if (!made->ownBits) return false;
    made->bits = made->ownBits.get();
    const std::size_t used = 3 * static_cast<std::size_t>(surface->width);
    for (std::int32_t y = 0; y < made->height; ++y)
      std::memset(made->bits + static_cast<std::size_t>(made->stride) * y + used, 0,
                  static_cast<std::size_t>(made->stride) - used);
    // Swap and flags go along so that the two fixes at the end act on the copy; the 16-bit surface
    // keeps its own flags and pixels.
    made->uniq = surface->uniq;
    made->flags = surface->flags;
    made->swap = surface->swap;
    made->format = kBmf24Bpp;
    for (std::int32_t y = 0; y < surface->height; ++y)
      Convert16To24(surface->bits + static_cast<std::size_t>(surface->stride) * y,
                    made->bits + static_cast<std::size_t>(made->stride) * y, static_cast<std::size_t>(surface->width),
                    surface->layout);
    // The raw pointer stays good after the move, which hands over ownership without moving the
    // object itself.
    drawn = made.get();
    *converted = std::move(made);
  } else if (surface->format == kBmf32Bpp) {
    const std::int32_t stride = Stride24(surface->width);
    // Each row is packed where it lies and then moved up to the new stride. That stride is never
    // more than 4 bytes a pixel, so a row lands at or before its old start and never on rows still
    // to be read: with width 4 and an old stride of 16, row 1 goes from offset 16 to 12. The two
    // places can overlap, hence memmove.
    for (std::int32_t y = 0; y < surface->height; ++y) {
      std::uint8_t* from = surface->bits + static_cast<std::size_t>(surface->stride) * y;
      Convert32To24(from, static_cast<std::size_t>(surface->width));
      if (y != 0) std::memmove(surface->bits + static_cast<std::size_t>(stride) * y, from, 3 * static_cast<std::size_t>(surface->width));
    }
    surface->stride = stride;
    surface->bitsSize = static_cast<std::uint32_t>(static_cast<std::uint64_t>(stride) * surface->height);
    surface->format = kBmf24Bpp;
  }
  FixSurfColors(drawn);
  FixTopdownSurf(drawn);
  return true;
}

// The flag is cleared before the work, so a second call does nothing instead of exchanging the
// colours back. The rows must already fit the bits, as FixSurf has checked by then.
void FixSurfColors(OURSURFOBJ* s) {
  if (s == nullptr || s->swap == 0) return;
  s->swap = 0;
  if (s->format == kBmf24Bpp) {
    if (s->bits == nullptr) return;
    for (std::int32_t y = 0; y < s->height; ++y) SwapRedBlue(s->bits + static_cast<std::size_t>(s->stride) * y, s->width);
    return;
  }
  for (std::uint32_t i = 0; i < s->paletteCount && s->palette != nullptr; ++i) {
    const std::uint32_t e = s->palette[i];
    // The top byte and green stay: 0x00112233 becomes 0x00332211.
    s->palette[i] = (e & 0xFF00FF00u) | (e & 0xFF) << 16 | (e >> 16 & 0xFF);
  }
}

void FixTopdownSurf(OURSURFOBJ* s) {
  // A surface turned away here keeps its top-down flag, which still describes its rows.
  if (s == nullptr || (s->flags & kSurfTopDown) == 0 || BMFtoCompression(s->format) != 0 || !SurfaceRowsFit(*s))
    return;
  FlipRows(s);
  s->flags &= static_cast<std::uint16_t>(~kSurfTopDown);
}

void FixMirrorSurf(OURSURFOBJ* s, bool flip, bool mirror) {
  // Compressed rows have no fixed place to exchange.
  if (s == nullptr || BMFtoCompression(s->format) != 0 || !SurfaceRowsFit(*s)) return;
  // The flip works on whole rows and so serves every uncompressed format, unlike the mirroring
  // below.
  if (flip) FlipRows(s);
  if (!mirror || s->bits == nullptr || s->width <= 0) return;
  switch (s->format) {
    case kBmf1Bpp: MirrorPackedRows(s, 1, surface_rows::ByteOrder::kBitsReversed, ReverseBits); break;
    case kBmf4Bpp:
      MirrorPackedRows(s, 4, surface_rows::ByteOrder::kNibblesSwapped,
                       [](std::uint8_t b) { return static_cast<std::uint8_t>(b >> 4 | b << 4); });
      break;
    case kBmf8Bpp:
      ReverseRows(s->bits, static_cast<std::size_t>(s->stride), static_cast<std::size_t>(s->height),
                  static_cast<std::size_t>(s->width), surface_rows::ByteOrder::kPlain, [](std::uint8_t b) { return b; });
      break;
    case kBmf24Bpp:
      for (std::int32_t y = 0; y < s->height; ++y) MirrorRow24(s->bits + static_cast<std::size_t>(s->stride) * y, s->width);
      break;
    // 16- and 32-bit rows are not mirrored, though they may have been flipped above; FixSurf
    // yields 24-bit surfaces for both.
    default: break;
  }
}

}  // namespace gdibridge
