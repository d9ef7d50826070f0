// Items are written and read one byte at a time at the standard's offsets
// (a one value's item at 2, an enumeration's items at 14, an array's at 6),
// so the application's packing never matters.
#include "scan/scanport/twain_containers.h"

#include <cmath>
#include <cstdint>

#include "platform/base/byte_order.h"
#include "platform/kernel/global_memory.h"
#include "platform/twain/twain_items.h"

namespace scanport {
namespace {

using lumaro::LoadLE16;
using lumaro::LoadLE32;
using lumaro::StoreLE16;
using lumaro::StoreLE32;
using lumaro::twain::LoadItem;
using lumaro::twain::StoreItem;

// A new movable block of `size` bytes, filled by `fill`.
template <class Fill>
bool Make(TW_CAPABILITY& cap, TW_UINT16 con_type, std::size_t size, Fill fill) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!h) return false;
  auto* p = static_cast<std::uint8_t*>(GlobalLock(h));
  if (!p) {
    GlobalFree(h);
    return false;
  }
  fill(p);
  GlobalUnlock(h);
  cap.ConType = con_type;
  cap.hContainer = h;
  return true;
}

// The application's block, locked while it is read.
class ReadBlock {
 public:
  explicit ReadBlock(HANDLE h) : h_(h) {
    if (!h) return;
    size_ = GlobalSize(h);
    p_ = static_cast<const std::uint8_t*>(GlobalLock(h));
  }
  ~ReadBlock() {
    if (p_) GlobalUnlock(h_);
  }
  ReadBlock(const ReadBlock&) = delete;
  ReadBlock& operator=(const ReadBlock&) = delete;
  const std::uint8_t* data() const { return p_; }
  std::size_t size() const { return p_ ? size_ : 0; }

 private:
  HANDLE h_;
  std::size_t size_ = 0;
  const std::uint8_t* p_ = nullptr;
};

// Items `count` of `type` from `offset`, when the block holds them all.
std::optional<ContainerItems> ReadItems(const ReadBlock& block, TW_UINT16 type, std::size_t offset,
                                        std::uint64_t count, TW_UINT32 current) {
  unsigned size = TwainItemSize(type);
  if (!size || count == 0 || current >= count) return std::nullopt;
  if (offset + count * size > block.size()) return std::nullopt;
  ContainerItems out{type, {}, current};
  out.items.reserve(static_cast<std::size_t>(count));
  for (std::uint64_t i = 0; i < count; ++i) out.items.push_back(LoadItem(block.data() + offset + i * size, type));
  return out;
}

}  // namespace

unsigned TwainItemSize(TW_UINT16 type) { return lumaro::twain::ItemSize(type); }

bool MakeOneValue(TW_CAPABILITY& cap, TW_UINT16 type, TW_UINT32 item) {
  return Make(cap, TWON_ONEVALUE, sizeof(TW_ONEVALUE), [&](std::uint8_t* p) {
    StoreLE16(p, type);
    StoreItem(p + kOneValueItemOffset, type, item);
  });
}

bool MakeEnumeration(TW_CAPABILITY& cap, TW_UINT16 type, const std::vector<TW_UINT32>& items, TW_UINT32 current,
                     TW_UINT32 default_index) {
  unsigned size = TwainItemSize(type);
  return Make(cap, TWON_ENUMERATION, kEnumerationItemsOffset + items.size() * size, [&](std::uint8_t* p) {
    StoreLE16(p, type);
    StoreLE32(p + 2, static_cast<std::uint32_t>(items.size()));
    StoreLE32(p + 6, current);
    StoreLE32(p + 10, default_index);
    for (std::size_t i = 0; i < items.size(); ++i) StoreItem(p + kEnumerationItemsOffset + i * size, type, items[i]);
  });
}

bool MakeArray(TW_CAPABILITY& cap, TW_UINT16 type, const std::vector<TW_UINT32>& items) {
  unsigned size = TwainItemSize(type);
  return Make(cap, TWON_ARRAY, kArrayItemsOffset + items.size() * size, [&](std::uint8_t* p) {
    StoreLE16(p, type);
    StoreLE32(p + 2, static_cast<std::uint32_t>(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) StoreItem(p + kArrayItemsOffset + i * size, type, items[i]);
  });
}

std::optional<ContainerItems> ReadOneValue(const TW_CAPABILITY& cap, TW_UINT16 type) {
  if (cap.ConType != TWON_ONEVALUE) return std::nullopt;
  ReadBlock block(cap.hContainer);
  if (block.size() < kOneValueItemOffset || LoadLE16(block.data()) != type) return std::nullopt;
  return ReadItems(block, type, kOneValueItemOffset, 1, 0);
}

std::optional<ContainerItems> ReadEnumeration(const TW_CAPABILITY& cap, TW_UINT16 type) {
  if (cap.ConType != TWON_ENUMERATION) return std::nullopt;
  ReadBlock block(cap.hContainer);
  if (block.size() < kEnumerationItemsOffset || LoadLE16(block.data()) != type) return std::nullopt;
  return ReadItems(block, type, kEnumerationItemsOffset, LoadLE32(block.data() + 2), LoadLE32(block.data() + 6));
}

std::optional<TW_UINT32> SetValue(const TW_CAPABILITY& cap, TW_UINT16 type, bool enumeration_too) {
  std::optional<ContainerItems> read = ReadOneValue(cap, type);
  if (!read && enumeration_too) read = ReadEnumeration(cap, type);
  if (!read) return std::nullopt;
  return read->items[read->current];
}

TW_UINT32 FindItem(TW_UINT16 type, const std::vector<TW_UINT32>& list, TW_UINT32 value) {
  TW_UINT32 mask = TwainItemSize(type) == 2 ? 0xFFFF : TwainItemSize(type) == 1 ? 0xFF : 0xFFFFFFFF;
  for (std::size_t i = 0; i < list.size(); ++i)
    if ((list[i] & mask) == (value & mask)) return static_cast<TW_UINT32>(i);
  return kNotFound;
}

// Rounded down from the value plus one half: a value cut toward zero would
// come out one 65536th too large for every negative number (-38.0 with a
// fraction of 1), which is not the value the standard encodes.
TW_UINT32 ToFix32(double value) {
  auto scaled = static_cast<std::int64_t>(std::floor(value * 65536.0 + 0.5));
  return static_cast<TW_UINT32>(scaled);
}

}  // namespace scanport
