/*
 * Builds a bitmap in one block of memory (header, palette if held, padding, rows) and hands it to
 * a page in that same order. create lays out the block but leaves the rows to be filled in later.
 * A non-inline object is written by destroy, so its rows must be complete by then; an inline one
 * goes out only through write, which may be called repeatedly.
 */
#include <cstring>

#include "platform/base/byte_order.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/page_objects.h"
#include "printing/render/bandmill/rb_page.h"

namespace bandmill {

namespace {
constexpr std::uint32_t kInlineFlag = 2;
}

bool RBBitmapObject::create(std::uint8_t bitOffset, std::uint8_t bitsPerPixel, std::uint8_t planes, std::int16_t x1,
                            std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint16_t paletteCount,
                            const std::uint8_t* palette, RBPage* page, bool inlineObject) {
  // A bitmap still held is finished first, because destroy writes it from the old fields, which
  // are overwritten below.
  destroy();
  const std::uint16_t width = static_cast<std::uint16_t>(x2 - x1);
  const std::uint16_t rows = static_cast<std::uint16_t>(y2 - y1);
  if (width == 0 || rows == 0) return false;
  // An inline object is written whole from memory, so it can only carry a
  // palette that it holds.
  if (inlineObject && palette == nullptr) paletteCount = 0;
  page_ = page;
  flags_ = inlineObject ? kInlineFlag : 0;
  x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
  bitsPerPixel_ = bitsPerPixel;
  planes_ = planes;
  // Rows round up to a multiple of 4 bytes, leading bits included: offset 3 and width 30 at 1 bit
  // make 33 bits, so 8 bytes.
  rowBytes_ = static_cast<std::uint16_t>(((bitOffset + width) * bitsPerPixel + 31) / 32 * 4);
  rowStride_ = static_cast<std::uint32_t>(planes) * rowBytes_;
  // A direct page draws the object from memory, so it holds its palette too.
  const bool holdPalette = (inlineObject || page->direct()) && palette != nullptr;
  const std::uint32_t paletteBytes = 3u * paletteCount;
  // Yields 1 to 4, not 0 to 3: a header and palette that already end on a multiple of 4 still get
  // 4 bytes, the most kZeros in write can supply.
  padding_ = static_cast<std::uint16_t>(4 - (kBitmapHeaderBytes + paletteBytes) % 4);
  imageBytes_ = rowStride_ * rows;
  const std::uint32_t size = kBitmapHeaderBytes + (holdPalette ? paletteBytes : 0) + padding_ + imageBytes_;
  // Objects are sized in 16 bits; a larger one would be cut short while its
  // rows are still copied in whole, so it is refused.
  if (size > 0xFFFF || kBitmapHeaderBytes + paletteBytes + padding_ + imageBytes_ > 0xFFFF) {
    page->Fail(kNoMemory);
    return false;
  }
  memory_ = static_cast<std::uint8_t*>(page->memory().AllocLocked(kMovableZero, size, &handle_));
  if (memory_ == nullptr) {
    page->Fail(kNoMemory);
    return false;
  }
  unlock_ = page->memory().callbacks->RBPAGlobalUnLock;
  free_ = page->memory().callbacks->RBPAGlobalFree;
  host_ = page->memory().host;
  // A palette not copied is only pointed to, so the caller must keep it alive until the object is
  // written.
  palette_ = holdPalette ? nullptr : palette;
  paletteCount_ = paletteCount;
  std::uint8_t* h = memory_;
  lumaro::StoreLE32(h, inlineObject ? 0 : page->NewId());
  lumaro::StoreLE16(h + 4, kBitmapKind);
  lumaro::StoreLE16(h + 6, inlineObject ? page->bandCount() : 1);
  // The stored length counts the palette even when the block lacks it, since write sends it
  // separately from palette_.
  lumaro::StoreLE32(h + 8, kBitmapHeaderBytes + paletteBytes + padding_ + imageBytes_);
  h[12] = 0;
  h[13] = bitOffset;
  lumaro::StoreLE16(h + 14, rows);
  lumaro::StoreLE16(h + 16, width);
  h[18] = planes;
  h[19] = bitsPerPixel;
  lumaro::StoreLE16(h + 20, rowBytes_);
  lumaro::StoreLE16(h + 28, paletteCount);
  std::uint32_t at = kBitmapHeaderBytes;
  if (holdPalette) {
    std::memcpy(h + at, palette, paletteBytes);
    at += paletteBytes;
  }
  firstRow_ = h + at + padding_;
  row_ = firstRow_;
  return true;
}

std::uint8_t* RBBitmapObject::PixelAddress(std::int16_t x, std::int16_t y) const {
  const std::uint32_t offset = (x - x1_) * bitsPerPixel_ / 8 + (y - y1_) * rowStride_;
  return firstRow_ + static_cast<std::uint16_t>(offset);
}

std::uint32_t RBBitmapObject::id() const { return memory_ ? lumaro::LoadLE32(memory_) : 0; }

void RBBitmapObject::write(RBPage* page) {
  if (memory_ == nullptr) return;
  if (flags_ & kInlineFlag) {
    // An inline object takes a new id at each write, so id() is 0 before the first and changes
    // with the next.
    lumaro::StoreLE32(memory_, page->NewId());
    lumaro::StoreLE16(memory_ + 6, page->bandCount());
    page->PageWrite(true, memory_, static_cast<std::uint16_t>(lumaro::LoadLE32(memory_ + 8)));
    return;
  }
  static const std::uint8_t kZeros[4] = {};
  if (!page->PageWrite(true, memory_, kBitmapHeaderBytes)) return;
  if (!page->PageWrite(false, palette_, static_cast<std::uint16_t>(palette_ ? 3 * paletteCount_ : 0))) return;
  if (!page->PageWrite(false, kZeros, padding_)) return;
  page->PageWrite(false, firstRow_, static_cast<std::uint16_t>(imageBytes_));
}

void RBBitmapObject::destroy() {
  if (memory_ == nullptr) return;
  // Needs page_ to be still alive for a non-inline object; once the page has failed, the bitmap is
  // released unwritten.
  if (!(flags_ & kInlineFlag) && page_->result() == kOk) write(page_);
  unlock_(host_, handle_);
  free_(host_, handle_, nullptr);
  // Makes a second destroy do nothing and id() return 0.
  memory_ = nullptr;
  handle_ = 0;
}

}  // namespace bandmill
