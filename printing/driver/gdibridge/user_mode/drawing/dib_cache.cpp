// The image cache. The bits are bottom-up: a band above the cached image
// follows it in memory, a band below precedes it, so a cache growing
// downwards keeps its image at the end of the buffer.
#include "printing/driver/gdibridge/user_mode/drawing/dib_cache.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/drawing/dib_cache_rows.h"

namespace gdibridge {
namespace {

// Joins images that touch vertically into one larger image before sending it to DDIStretchDIBits.
// StretchDIBits answers 1 when it has taken a band and 0 when the band is left to its caller.
// Cacheable decides whether a band can be held and Joins whether it continues the held image; if
// not, Flush sends the held image first, which keeps the drawing order. CreateDibCache,
// FlushDibCache and DeleteDibCache manage the cache kept in the driver data.
constexpr std::int32_t kNoMemory = -3;
// The image starts on a cache line, so that bands of whole lines are copied
// in whole lines.
constexpr std::size_t kAlignment = 64;

// Rows are padded to whole 32-bit words: 10 pixels of 24 bits are 240 bits, rounded up to 8 words
// or 32 bytes, so 3 rows take 96 bytes. Working in 64 bits keeps large images from overflowing
// before the size check.
std::uint64_t ImageBytes(const BITMAPINFOHEADER& h, std::int32_t rows) {
  return static_cast<std::uint64_t>(h.biPlanes) * ((static_cast<std::uint64_t>(h.biBitCount) * h.biWidth + 31) / 32) *
         4 * static_cast<std::uint64_t>(rows);
}

// The colour entries of a table below 24 bits: colours used, else 2, 16 or
// 256; never more than 256.
std::uint32_t Entries(const BITMAPINFOHEADER& h) {
  if (h.biBitCount >= 24 || h.biBitCount == 0) return 0;
  const std::uint32_t full = h.biBitCount <= 8 ? 1u << h.biBitCount : 256;
  return std::min<std::uint32_t>(h.biClrUsed != 0 ? h.biClrUsed : full, 256);
}

const std::uint8_t* TableOf(const BITMAPINFOHEADER& h) {
  return reinterpret_cast<const std::uint8_t*>(&h) + h.biSize;
}

// The header and table as the cached image is drawn with.
struct CachedHeader {
  BITMAPINFOHEADER header;
  std::uint8_t table[1024];
};

}  // namespace

DIBCACHE::DIBCACHE(DeviceContext* context, std::int32_t* error) : context_(context) {
  *error = 0;
  try {
    buffer_.resize(kBufferSize + kAlignment);
  } catch (const std::bad_alloc&) {
    *error = kNoMemory;
    return;
  }
  const auto at = reinterpret_cast<std::uintptr_t>(buffer_.data());
  // Moves up to the next multiple of 64: an address 16 past one moves by 48, and an aligned one by
  // 0 thanks to the outer remainder. The extra kAlignment bytes in the buffer make room for the
  // shift.
  base_ = buffer_.data() + (kAlignment - at % kAlignment) % kAlignment;
}

DIBCACHE::~DIBCACHE() { Flush(); }

// Both checks run for every band: kept inline, so that a band of a few
// hundred bytes costs little more than its copy.
[[gnu::always_inline]] inline bool DIBCACHE::Cacheable(std::int32_t getFlag, std::int16_t x, std::int16_t y, std::int16_t width,
                         std::int16_t height, std::int16_t sourceY, std::int16_t sourceWidth,
                         std::int16_t sourceHeight, const BITMAPINFOHEADER& h, const QXRECT* clip,
                         std::int32_t brushImage) const {
  if (base_ == nullptr || getFlag != 0 || brushImage != 0 || h.biCompression != 0 || sourceY != 0) return false;
  // The band must be unscaled and drawn over its full height, because the joined image is later
  // sent with equal source and destination sizes.
  if (width == 0 || height == 0 || width != sourceWidth || height != sourceHeight || height != h.biHeight) return false;
  // Below half the buffer, so any two bands fit together.
  if (ImageBytes(h, height) >= kBufferSize / 2) return false;
  if (clip != nullptr && context_->pageData != nullptr) {
    const PAPERFORMAT& f = context_->pageData->pageFormat;
    const std::int32_t printableWidth = f.width - f.leftMargin - f.rightMargin;
    const std::int32_t printableHeight = f.length - f.topMargin - f.bottomMargin;
    // Flush sends the joined image without a clip, so a band the clip really cuts must be refused.
    // A clip edge at 0 or at or beyond the printable size does not count as a cut.
    const bool cut = (clip->left > x && clip->left != 0) || (clip->right < x + width && clip->right < printableWidth) ||
                     (clip->top > y && clip->top != 0) || (clip->bottom < y + height && clip->bottom < printableHeight);
    if (cut) return false;
  }
  return true;
}

[[gnu::always_inline]] inline bool DIBCACHE::Joins(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height, std::int16_t sourceX,
                     const BITMAPINFOHEADER& h, std::uint32_t rop, const GOPBRUSH* brush, const DRAWMODE* mode) const {
  if (h.biWidth != header_.biWidth || h.biPlanes != header_.biPlanes || h.biBitCount != header_.biBitCount ||
      h.biClrUsed != header_.biClrUsed || h.biClrImportant != header_.biClrImportant)
    return false;
  if (x != x_ || sourceX != sourceX_ || width != width_) return false;
  // With 20 rows cached at y 100, a band of 20 rows joins at 80 or at 120. After the first join
  // the direction is fixed, since the image then lies at one end of the buffer with free space on
  // one side.
  const bool above = y == y_ - height && state_ != kGrowingDown;
  const bool below = y == y_ + header_.biHeight && state_ != kGrowingUp;
  if (!above && !below) return false;
  static constexpr DRAWMODE kNone{};
  // A null mode was stored as a zeroed one, so it is compared as such.
  if (mode != nullptr ? std::memcmp(mode, &mode_, sizeof mode_) != 0 : std::memcmp(&kNone, &mode_, sizeof mode_) != 0)
    return false;
  // Brushes are compared by address, not by content.
  if (brush != brush_ || rop != rop_) return false;
  // Compared over the entries the incoming table has: as many as the
  // cached one's, since depth and colours used are the same.
  return tableEntries_ == 0 || dib_rows::SameBytes(TableOf(h), table_, 4 * static_cast<std::size_t>(tableEntries_));
}

int DIBCACHE::StretchDIBits(std::int32_t getFlag, std::int16_t x, std::int16_t y, std::int16_t width,
                            std::int16_t height, std::int16_t sourceX, std::int16_t sourceY, std::int16_t sourceWidth,
                            std::int16_t sourceHeight, const void* bits, const BITMAPINFOHEADER* header,
                            std::uint32_t rop, GOPBRUSH* brush, const DRAWMODE* mode, const QXRECT* clip,
                            std::int32_t brushImage) {
  if (header == nullptr || bits == nullptr) return 0;
  const bool cacheable =
      Cacheable(getFlag, x, y, width, height, sourceY, sourceWidth, sourceHeight, *header, clip, brushImage);
  if (!cacheable) {
    // Earlier bands must reach the page before the caller draws this one itself, or the order of
    // overlapping images would change.
    Flush();
    return 0;
  }
  if (cached_ && !Joins(x, y, width, height, sourceX, *header, rop, brush, mode)) Flush();
  const std::size_t size = static_cast<std::size_t>(ImageBytes(*header, height));
  // After this flush the band starts a new image, which fits because Cacheable has limited its
  // size.
  if (cached_ && static_cast<std::size_t>(header_.biSizeImage) + size > kBufferSize) Flush();

  if (!cached_) {
    x_ = x, y_ = y, width_ = width, sourceX_ = sourceX;
    state_ = kOneBand;
    header_ = *header;
    // The table is kept apart and follows a plain header when sent, so the caller's larger header
    // size must not survive. Height and size start at 0 and are added at the end, as for later
    // bands.
    header_.biSize = sizeof(BITMAPINFOHEADER);
    header_.biHeight = 0;
    header_.biSizeImage = 0;
    mode_ = mode != nullptr ? *mode : DRAWMODE{};
    brush_ = brush;
    rop_ = rop;
    tableEntries_ = Entries(*header);
    std::memset(table_, 0, sizeof table_);
    std::memcpy(table_, TableOf(*header), 4 * static_cast<std::size_t>(tableEntries_));
    start_ = 0;
    dib_rows::CopyBits(base_, static_cast<const std::uint8_t*>(bits), size);
    cached_ = true;
  } else if (y == y_ - height) {
    // Being bottom-up, the rows of a band above belong after those already held. The top edge y_
    // moves up with it.
    dib_rows::CopyBits(base_ + start_ + header_.biSizeImage, static_cast<const std::uint8_t*>(bits), size);
    y_ = static_cast<std::int16_t>(y_ - height);
    state_ = kGrowingUp;
  } else {
    if (state_ == kOneBand) {
      // The first band below moves the image to the buffer's end to open space before it. In a
      // buffer of 1000 bytes, 300 cached bytes move to 700 and a band of 200 is then put at 500.
      // Later bands below find the image already in place.
      const std::size_t end = kBufferSize - header_.biSizeImage;
      std::memmove(base_ + end, base_ + start_, header_.biSizeImage);
      start_ = end;
      state_ = kGrowingDown;
    }
    start_ -= size;
    dib_rows::CopyBits(base_ + start_, static_cast<const std::uint8_t*>(bits), size);
  }
  // Updated last, because the branches above use the size from before this band.
  header_.biSizeImage += static_cast<std::uint32_t>(size);
  header_.biHeight += height;
  return 1;
}

void DIBCACHE::Flush() {
  if (!cached_) return;
  // Cleared before drawing, so that a flush reached from inside the send returns at once and does
  // not send the image twice.
  cached_ = false;
  DDIPage* page = CurrentDDIPage(context_);
  if (page != nullptr) {
    CachedHeader h;
    // Puts header and table side by side, as DDIStretchDIBits looks for the table right after the
    // header. Without a current page the image is dropped.
    h.header = header_;
    std::memcpy(h.table, table_, sizeof table_);
    DRAWMODE mode = mode_;
    const auto rows = static_cast<std::int16_t>(header_.biHeight);
    page->DDIStretchDIBits(context_, 0, x_, y_, width_, rows, sourceX_, 0, width_, rows, base_ + start_,
                           &h.header, 0, rop_, brush_, &mode, nullptr, 0);
  }
  state_ = kOneBand;
  x_ = y_ = width_ = sourceX_ = 0;
  header_ = BITMAPINFOHEADER{};
  mode_ = DRAWMODE{};
  rop_ = 0;
  brush_ = nullptr;
  start_ = 0;
}

void CreateDibCache(DeviceContext* context) {
  DRIVERDATA* data = context->driverData;
  if (data == nullptr || data->dibCache != nullptr) return;
  std::int32_t error = 0;
  auto* cache = new (std::nothrow) DIBCACHE(context, &error);
  // A cache whose buffer could not be allocated is discarded, leaving dibCache null; the flush and
  // delete functions accept that.
  if (cache != nullptr && error != 0) {
    delete cache;
    cache = nullptr;
  }
  data->dibCache = cache;
}

void FlushDibCache(DeviceContext* context) {
  DRIVERDATA* data = context->driverData;
  // DDIStretchDIBits sets noCacheFlush while it realises its own white brush, which holds back
  // flushes made through here.
  if (data != nullptr && data->dibCache != nullptr && !data->noCacheFlush) static_cast<DIBCACHE*>(data->dibCache)->Flush();
}

void DeleteDibCache(DeviceContext* context) {
  DRIVERDATA* data = context->driverData;
  if (data == nullptr || data->dibCache == nullptr) return;
  // Must come before the delete, whose destructor calls Flush and would send an image that is
  // still cached.
  static_cast<DIBCACHE*>(data->dibCache)->Discard();
  delete static_cast<DIBCACHE*>(data->dibCache);
  data->dibCache = nullptr;
}

}  // namespace gdibridge
