/*
 * Gathers glyph bitmaps in memory and writes them to the page as one object: a 14-byte header, a
 * table of 16-bit offsets, then each glyph's height, width and bits. Adding a glyph to a full set
 * first writes the set out and starts an empty one under a new id. The set owns the memory blocks
 * it is given and frees them on reset and destruction, so the bits must stay locked until then.
 */
#include "printing/render/bandmill/glyph_set.h"

#include <vector>

#include "platform/base/byte_order.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/rb_page.h"

namespace bandmill {
namespace {

std::uint16_t GlyphBitsSize(std::uint16_t width, std::uint16_t height) {
  return static_cast<std::uint16_t>(((width + 31) / 32 * height) * 4);
}

}  // namespace

RBGlyphSet::RBGlyphSet(RBPage* page) : page_(page), budget_(page->chunkBudget()) { reset(); }

RBGlyphSet::~RBGlyphSet() { FreeGlyphs(); }

void RBGlyphSet::FreeGlyphs() {
  for (int i = count_ - 1; i >= 0; --i) {
    if (entries_[i].handle != 0) page_->memory().UnlockFree(entries_[i].handle);
    entries_[i] = Entry{};
  }
  count_ = 0;
}

void RBGlyphSet::reset() {
  FreeGlyphs();
  id_ = page_->NewId();
  size_ = 14;
  for (auto& o : offsets_) o = 0;
}

std::uint8_t RBGlyphSet::add(std::uint32_t memoryHandle, const std::uint8_t* bits, std::uint16_t width,
                             std::uint16_t height) {
  const std::uint16_t bitsSize = GlyphBitsSize(width, height);
  if (count_ >= 255 || static_cast<std::uint32_t>(size_) + bitsSize > budget_) {
    // The glyph about to be added lands in the new set, so a caller has to read id() after add,
    // not before.
    write();
    reset();
  }
  // Offsets count bitmap bytes only; DrawOne adds 4 per preceding glyph for the size fields. With
  // two 10 x 12 glyphs of 48 bytes each, the second offset is 48 and its record starts at 14 + 4 +
  // 48 + 4 = 70. The 255th glyph has no successor that needs an offset.
  if (count_ != 254) offsets_[count_ + 1] = static_cast<std::uint16_t>(offsets_[count_] + bitsSize);
  entries_[count_] = Entry{height, width, memoryHandle, bits};
  size_ = static_cast<std::uint16_t>(size_ + bitsSize + 4);
  return static_cast<std::uint8_t>(++count_);
}

void RBGlyphSet::write() {
  if (count_ == 0) return;
  std::uint8_t header[14];
  lumaro::StoreLE32(header, id_);
  lumaro::StoreLE16(header + 4, kGlyphSetKind);
  lumaro::StoreLE16(header + 6, page_->bandCount());
  // size_ leaves out the offset table, so its 2 bytes per glyph are added here: 118 + 4 = 122 for
  // those two glyphs.
  lumaro::StoreLE32(header + 8, static_cast<std::uint32_t>(size_) + 2u * count_);
  lumaro::StoreLE16(header + 12, count_);
  if (!page_->PageWrite(true, header, sizeof header)) return;
  std::vector<std::uint8_t> offsets(2u * count_);
  for (std::uint16_t i = 0; i < count_; ++i) lumaro::StoreLE16(offsets.data() + 2 * i, offsets_[i]);
  if (!page_->PageWrite(false, offsets.data(), static_cast<std::uint16_t>(offsets.size()))) return;
  for (std::uint16_t i = 0; i < count_; ++i) {
    std::uint8_t size[4];
    lumaro::StoreLE16(size, entries_[i].height);
    lumaro::StoreLE16(size + 2, entries_[i].width);
    if (!page_->PageWrite(false, size, 4)) return;
    if (!page_->PageWrite(false, entries_[i].bits, GlyphBitsSize(entries_[i].width, entries_[i].height))) return;
  }
}

void RBGlyphSet::close() {
  if (count_ != 0 && page_->result() == kOk) write();
  reset();
}

}  // namespace bandmill
