/*
 * Builds a stretch image piece as one block of header, palette, padding and image rows, and writes
 * it to its page on destroy. create fills in all but the image bytes, which the caller copies to
 * imageAddress before destroy. After a failed create there is no block, and write and destroy do
 * nothing.
 */
#include <cstring>

#include "platform/base/byte_order.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/page_objects.h"
#include "printing/render/bandmill/rb_page.h"

namespace bandmill {
namespace {

void StoreRect(std::uint8_t* p, const Rect16& r) {
  lumaro::StoreLE16(p, static_cast<std::uint16_t>(r.left));
  lumaro::StoreLE16(p + 2, static_cast<std::uint16_t>(r.top));
  lumaro::StoreLE16(p + 4, static_cast<std::uint16_t>(r.right));
  lumaro::StoreLE16(p + 6, static_cast<std::uint16_t>(r.bottom));
}

bool IsProxy(std::uint32_t compression) { return (compression & 0x0F) == 0x0F; }

}  // namespace

bool RBStretchObject::create(const StretchPiece& piece, RBPage* page) {
  // Comes before page_ changes: a piece still held goes to the page it was made for.
  destroy();
  page_ = page;
  std::uint32_t imageSize = static_cast<std::uint32_t>(piece.rows) * piece.rowBytes;
  if (IsProxy(piece.compression)) {
    const RBPACALLBACKS* cb = page->memory().callbacks;
    imageSize = cb->RBPAISSGetProxySize ? cb->RBPAISSGetProxySize(page->memory().host, piece.proxyData) : 0;
  }
  const std::uint32_t paletteBytes = 3u * piece.paletteCount;
  // Starts the image at a multiple of four from the block's start: a remainder of 2 gives 2 bytes,
  // 0 gives none.
  padding_ = static_cast<std::uint16_t>((4 - (kStretchHeaderBytes + paletteBytes) % 4) % 4);
  // A huge proxy size can wrap this sum, so imageSize is also tested alone.
  const std::uint32_t size = kStretchHeaderBytes + paletteBytes + padding_ + imageSize;
  // Sized in 16 bits: a piece that does not fit would be cut short while the
  // whole image is copied in, so it is refused.
  if (imageSize > 0xFFFF || size > 0xFFFF) {
    page->Fail(kNoMemory);
    return false;
  }
  imageSize_ = static_cast<std::uint16_t>(imageSize);
  memory_ = static_cast<std::uint8_t*>(page->memory().AllocLocked(kMovableZero, size, &handle_));
  if (memory_ == nullptr) {
    page->Fail(kNoMemory);
    return false;
  }
  palette_ = piece.palette;
  paletteCount_ = piece.paletteCount;
  std::uint8_t* h = memory_;
  lumaro::StoreLE32(h, page->NewId());
  lumaro::StoreLE16(h + 4, kStretchKind);
  lumaro::StoreLE16(h + 6, 1);
  lumaro::StoreLE32(h + 8, size);
  StoreRect(h + 12, piece.source);
  StoreRect(h + 20, piece.destination);
  StoreRect(h + 28, piece.pieceSource);
  StoreRect(h + 36, piece.pieceDestination);
  lumaro::StoreLE32(h + 48, piece.synthesis);
  h[64] = static_cast<std::uint8_t>(piece.compression);
  std::uint8_t bitOffset = 0;
  // Portrait rows are copied from the byte holding the left column, and this counts the pixels to
  // skip in it: left 13 at 1 bit is byte 1, offset 5. Landscape rows are packed from pixel 0.
  if (!page->descriptor().landscape) {
    const std::uint16_t left = static_cast<std::uint16_t>(piece.pieceSource.left);
    if (piece.bitsPerPixel == 1) bitOffset = static_cast<std::uint8_t>(left % 8);
    if (piece.bitsPerPixel == 4) bitOffset = static_cast<std::uint8_t>(left % 2);
  }
  h[65] = bitOffset;
  // With synthesis this is not pieceSource's height: source rows 4 to 8 store 2 + 4 = 6 rows.
  lumaro::StoreLE16(h + 66, piece.rows);
  lumaro::StoreLE16(h + 68, static_cast<std::uint16_t>(piece.pieceSource.right - piece.pieceSource.left));
  h[70] = 1;
  h[71] = static_cast<std::uint8_t>(piece.bitsPerPixel);
  lumaro::StoreLE16(h + 72, piece.rowBytes);
  lumaro::StoreLE16(h + 80, piece.paletteCount);
  // The palette lies in the object as it is stored: a direct page draws the
  // object from memory.
  if (piece.palette != nullptr) std::memcpy(h + kStretchHeaderBytes, piece.palette, paletteBytes);
  image_ = h + kStretchHeaderBytes + paletteBytes + padding_;
  return true;
}

std::uint32_t RBStretchObject::id() const { return memory_ ? lumaro::LoadLE32(memory_) : 0; }

void RBStretchObject::write() {
  if (memory_ == nullptr) return;
  static const std::uint8_t kZeros[4] = {};
  if (!page_->PageWrite(true, memory_, kStretchHeaderBytes)) return;
  if (!page_->PageWrite(false, palette_, static_cast<std::uint16_t>(palette_ ? 3 * paletteCount_ : 0))) return;
  if (!page_->PageWrite(false, kZeros, padding_)) return;
  page_->PageWrite(false, image_, imageSize_);
}

void RBStretchObject::destroy() {
  if (memory_ == nullptr) return;
  // The image lies in the block, so writing precedes freeing; after a page failure the block is
  // only freed.
  if (page_->result() == kOk) write();
  page_->memory().UnlockFree(handle_);
  memory_ = nullptr;
  handle_ = 0;
}

}  // namespace bandmill
