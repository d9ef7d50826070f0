// The page's any-angle rotation by the engine: the depth and palette test,
// the record's own pixels turned (path A) or its device-independent copy
// (path B).
//
// The device-independent copy is a movable block: a 40-byte header (width
// at 4, height at 8, bit count at 14, image size at 20, colours used at
// 32, little-endian 32-bit except the 16-bit bit count), the palette of
// 4-byte entries, then bottom-up rows padded to 4 bytes.
#include "viewer/docscope/adjust/rotate_page_bitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/imagekit/edit_ops.h"
#include "viewer/docscope/rotate_buffer.h"

namespace docscope::adjust {

namespace {

constexpr std::size_t kHeaderBytes = 40;
constexpr std::size_t kWidthAt = 4, kHeightAt = 8, kBitCountAt = 14, kImageSizeAt = 20, kColorsUsedAt = 32;

DibRealloc dib_realloc = GlobalReAlloc;

std::int32_t Read32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                   static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}
void Write32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The own path takes 24-bit pages and 8-bit pages whose first five palette
// entries are the grey ramp 0..4 (each entry i is i, i, i: a sum of 30
// alone would also pass colour tables whose indices the engine would blend).
bool TakenByEngine(const KitBitmap* page) {
  if (page->bits_per_pixel == 24) return true;
  if (page->bits_per_pixel != 8 || page->colors < 5) return false;
  for (int i = 0; i < 5; ++i) {
    const RGBQUAD& c = page->palette[i];
    if (c.rgbRed != i || c.rgbGreen != i || c.rgbBlue != i) return false;
  }
  return true;
}

// Reverses the order of `rows` rows of `row_bytes` each.
void ReverseRows(std::uint8_t* rows, int count, int row_bytes) {
  std::vector<std::uint8_t> held(static_cast<size_t>(row_bytes));
  for (int top = 0, bottom = count - 1; top < bottom; ++top, --bottom) {
    std::uint8_t* a = rows + static_cast<std::ptrdiff_t>(top) * row_bytes;
    std::uint8_t* b = rows + static_cast<std::ptrdiff_t>(bottom) * row_bytes;
    std::memcpy(held.data(), a, held.size());
    std::memcpy(a, b, held.size());
    std::memcpy(b, held.data(), held.size());
  }
}

// Path A: the record's pixels turned by the engine straight into a new
// buffer of the output's size, which then becomes the record's; the old
// one is freed. The engine always gets bottom-up rows turned by the
// negated angle (a top-down record's rows are put bottom-up first), so
// every road gives the same bytes as the device-independent copy; the
// turned record keeps its rows bottom-up as the engine wrote them.
int TurnOwnPixels(KitBitmap* page, float angle, short smoothing, int bytes_per_pixel) {
  const float engine_angle = -angle;
  const bool top_down = page->view_perspective != kKitBottomUp;
  const RotatedSize out = RotateOutputSize(static_cast<SHORT>(page->width), static_cast<SHORT>(page->height),
                                           static_cast<SHORT>(bytes_per_pixel), engine_angle, smoothing, 1);
  if (!out.ok) return 0;
  KitBitmap turned;
  KitInitBitmap(&turned);
  if (KitCreateBitmap(&turned, out.width, out.height, page->bits_per_pixel, kKitBottomUp,
                      page->bits_per_pixel == 8 ? page->palette : nullptr, page->bits_per_pixel == 8 ? page->colors : 0) !=
      kKitSuccess)
    return 0;
  if (turned.bytes_per_line != out.rowBytes) {
    KitFreeBitmap(&turned);
    return 0;
  }
  turned.x_resolution = page->x_resolution;
  turned.y_resolution = page->y_resolution;
  KitLockBitmap(page);
  if (top_down) ReverseRows(page->bits, page->height, page->bytes_per_line);
  SHORT w = 0, h = 0;
  void* done = RotateBuffer(page->bits, turned.bits, static_cast<SHORT>(page->width), static_cast<SHORT>(page->height),
                            static_cast<SHORT>(bytes_per_pixel), engine_angle, smoothing, 0, 1, -1, 0, 0, 0, 255, 255,
                            255, &w, &h);
  KitUnlockBitmap(page);
  if (!done || w != out.width || h != out.height) {
    // The page keeps its pixels, its rows as they were.
    if (top_down) ReverseRows(page->bits, page->height, page->bytes_per_line);
    KitFreeBitmap(&turned);
    return 0;
  }
  KitFreeRegion(page);
  KitTakeOver(page, &turned);
  return 1;
}

// Path B: the device-independent copy turned in its block, the page rebuilt from it.
int TurnDibCopy(KitBitmap* page, float angle, short smoothing, int bytes_per_pixel) {
  HGLOBAL block{};
  if (KitToPackedDib(page, &block) != kKitSuccess || !block) return 0;
  auto* header = static_cast<std::uint8_t*>(GlobalLock(block));
  if (!header || GlobalSize(block) < kHeaderBytes) {
    if (header) GlobalUnlock(block);
    GlobalFree(block);
    return 0;
  }
  const int width = Read32(header + kWidthAt), height = Read32(header + kHeightAt);
  const int bit_count = header[kBitCountAt] | header[kBitCountAt + 1] << 8;
  int colors = Read32(header + kColorsUsedAt);
  if (colors == 0 && bit_count == 8) colors = 256;
  GlobalUnlock(block);
  const std::size_t palette_bytes = static_cast<std::size_t>(bit_count <= 8 ? colors : 0) * 4;
  const float engine_angle = -angle;
  const RotatedSize out = RotateOutputSize(static_cast<SHORT>(width), static_cast<SHORT>(height),
                                           static_cast<SHORT>(bytes_per_pixel), engine_angle, smoothing, 1);
  const std::size_t source_rows = static_cast<std::size_t>((width * bytes_per_pixel + 3) / 4 * 4) *
                                  static_cast<std::size_t>(std::max(height, 0));
  if (!out.ok || height <= 0 || bit_count != bytes_per_pixel * 8 ||
      GlobalSize(block) < kHeaderBytes + palette_bytes + source_rows) {
    GlobalFree(block);
    return 0;
  }
  // Room for the source and the output, which the engine writes over each other.
  const std::size_t bytes = kHeaderBytes + palette_bytes + std::max(out.bytes, source_rows);
  HGLOBAL grown = dib_realloc(block, bytes, GMEM_MOVEABLE);
  if (!grown) {
    // Nothing was turned: the caller's kit rotation is to run.
    GlobalFree(block);
    return 0;
  }
  block = grown;
  header = static_cast<std::uint8_t*>(GlobalLock(block));
  SHORT w = 0, h = 0;
  void* done = header ? RotateBuffer(header + kHeaderBytes + palette_bytes, nullptr, static_cast<SHORT>(width),
                                     static_cast<SHORT>(height), static_cast<SHORT>(bytes_per_pixel), engine_angle,
                                     smoothing, 1, 1, -1, 0, 0, 0, 255, 255, 255, &w, &h)
                         : nullptr;
  int result = 0;
  if (done) {
    Write32(header + kWidthAt, static_cast<std::uint32_t>(out.width));
    Write32(header + kHeightAt, static_cast<std::uint32_t>(out.height));
    Write32(header + kImageSizeAt, static_cast<std::uint32_t>(out.bytes));
    GlobalUnlock(block);
    KitBitmap rebuilt;
    KitInitBitmap(&rebuilt);
    if (KitFromPackedDib(&rebuilt, block) == kKitSuccess) {
      rebuilt.x_resolution = page->x_resolution;
      rebuilt.y_resolution = page->y_resolution;
      KitFreeRegion(page);
      KitTakeOver(page, &rebuilt);
      result = 1;
    }
  } else if (header) {
    GlobalUnlock(block);
  }
  GlobalFree(block);
  return result;
}

}  // namespace

bool PixelsAddressable(const KitBitmap* page) {
  return page->allocated && page->bits && page->rows_allocated == page->height;
}

int RotatePageBitmap(KitBitmap* page, float angle, short smoothing) {
  if (!page || !page->allocated || !page->bits || !TakenByEngine(page)) return 0;
  const int bytes_per_pixel = page->bits_per_pixel / 8;
  return PixelsAddressable(page) ? TurnOwnPixels(page, angle, smoothing, bytes_per_pixel)
                                 : TurnDibCopy(page, angle, smoothing, bytes_per_pixel);
}

void SetDibRealloc(DibRealloc realloc_fn) { dib_realloc = realloc_fn ? realloc_fn : GlobalReAlloc; }

}  // namespace docscope::adjust
