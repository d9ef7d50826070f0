#include "printing/render/bandmill/object_cache.h"

#include <cstring>

#include "platform/base/byte_order.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/host_memory.h"
#include "printing/render/bandmill/spool_reader.h"

namespace bandmill {
namespace {

// ReadObject's handle when the failure was the file's, not the host's.
constexpr std::uint32_t kUnreadable = 0xFFFFFFFF;

HostMemory PageMemory(ReplayPage* page) { return HostMemory{&page->callbacks, page->hostContext, page}; }

bool ReadIndexBlock(ReplayPage* page, std::uint32_t offset) {
  if (SpoolRead(page->spoolFile, offset, page->indexBuffer, kIndexBlockBytes) != kIndexBlockBytes) {
    PageMemory(page).UnlockFree(page->indexBufferHandle);
    page->indexBuffer = nullptr;
    page->indexBufferHandle = 0;
    page->indexBufferOffset = 0;
    return false;
  }
  page->indexBufferOffset = offset;
  return true;
}

std::uint32_t NextBlock(const ReplayPage* page) {
  const std::uint32_t previous = lumaro::LoadLE32(page->indexBuffer);
  return previous != 0 ? previous : page->firstIndexOffset;
}

// Looks the id up in the index chain; false when absent or unreadable.
bool FindInChain(ReplayPage* page, std::uint32_t id, std::uint32_t* offset) {
  std::uint32_t start;
  if (page->indexBuffer != nullptr) {
    if (FindIndexEntry(page->indexBuffer, id, offset)) return true;
    if (lumaro::LoadLE32(page->indexBuffer) == 0 && page->indexBufferOffset == page->firstIndexOffset) return false;
    start = page->indexBufferOffset;
    std::uint32_t at = NextBlock(page);
    // A chain of more blocks than a 32-bit spool can hold is a loop.
    for (std::uint32_t guard = 0; at != start && guard < 65536; ++guard) {
      if (!ReadIndexBlock(page, at)) return false;
      if (FindIndexEntry(page->indexBuffer, id, offset)) return true;
      at = NextBlock(page);
    }
    return false;
  }
  page->indexBuffer = static_cast<std::uint8_t*>(
      PageMemory(page).AllocLocked(kMovableZero, kIndexBlockBytes, &page->indexBufferHandle));
  if (page->indexBuffer == nullptr) return false;
  start = page->firstIndexOffset;
  std::uint32_t at = start;
  for (std::uint32_t guard = 0; guard < 65536; ++guard) {
    if (!ReadIndexBlock(page, at)) return false;
    if (FindIndexEntry(page->indexBuffer, id, offset)) return true;
    at = NextBlock(page);
    if (at == start) break;
  }
  return false;
}

}  // namespace

bool FindIndexEntry(const std::uint8_t* block, std::uint32_t id, std::uint32_t* offset) {
  std::uint16_t n = lumaro::LoadLE16(block + kIndexCountOffset);
  // A corrupt count cannot reach past the block.
  if (n > kIndexCapacity) n = kIndexCapacity;
  if (n == 0) return false;
  const std::uint8_t* e = block + kIndexEntriesOffset;
  if (id < lumaro::LoadLE32(e) || id > lumaro::LoadLE32(e + 8 * (n - 1))) return false;
  std::uint16_t low = 0, high = static_cast<std::uint16_t>(n - 1);
  while (low <= high) {
    const std::uint16_t mid = static_cast<std::uint16_t>(low + (high - low) / 2);
    const std::uint32_t v = lumaro::LoadLE32(e + 8 * mid);
    if (v == id) {
      *offset = lumaro::LoadLE32(e + 8 * mid + 4);
      return true;
    }
    if (v < id) {
      low = static_cast<std::uint16_t>(mid + 1);
    } else {
      if (mid == 0) break;
      high = static_cast<std::uint16_t>(mid - 1);
    }
  }
  return false;
}

std::uint32_t EvictSlot(ReplayPage* page, std::uint16_t slot) {
  ReplayCacheSlot& s = page->cacheSlot[slot];
  if (s.id == 0) return 0;
  const std::uint32_t size = s.object ? lumaro::LoadLE32(s.object + kObjectSizeOffset) : 0;
  PageMemory(page).UnlockFree(s.handle);
  s = ReplayCacheSlot{};
  return size;
}

std::uint16_t ChooseSlot(ReplayPage* page) {
  for (std::uint16_t i = 0; i < kReplayCacheSlots; ++i) {
    if (page->cacheSlot[i].id == 0) return i;
  }
  for (int n = 1; n <= kReplayCacheSlots; ++n) {
    const std::uint16_t i = static_cast<std::uint16_t>((page->lastSlot + n) % kReplayCacheSlots);
    if (!page->cacheSlot[i].inUse) {
      EvictSlot(page, i);
      return i;
    }
  }
  return 0xFFFF;
}

// Objects are read in one read when they are small: the header and what
// follows it up to this many bytes, the rest (if any) in a second read.
constexpr std::uint32_t kFirstRead = 512;

std::uint8_t* ReadObject(ReplayPage* page, std::uint32_t offset, std::uint32_t* handle) {
  std::uint8_t first[kFirstRead];
  *handle = kUnreadable;
  const std::uint32_t got = SpoolRead(page->spoolFile, offset, first, sizeof first);
  if (got < kObjectHeaderBytes) return nullptr;
  const std::uint32_t total = lumaro::LoadLE32(first + kObjectSizeOffset);
  // Objects are always smaller than 64 KiB and at least a header long; any
  // other size is a corrupt spool.
  if (total < kObjectHeaderBytes || total > 0xFFFF) return nullptr;
  *handle = 0;
  const HostMemory mem = PageMemory(page);
  auto* object = static_cast<std::uint8_t*>(mem.AllocLocked(kMovableZero, total, handle));
  if (object == nullptr) return nullptr;
  const std::uint32_t held = got < total ? got : total;
  std::memcpy(object, first, held);
  const std::uint32_t rest = total - held;
  if (rest > 0 && SpoolRead(page->spoolFile, offset + held, object + held, rest) != rest) {
    mem.UnlockFree(*handle);
    *handle = kUnreadable;
    return nullptr;
  }
  return object;
}

std::uint8_t* FetchObject(ReplayPage* page, std::uint32_t id) {
  bool unreadable = false;
  return FetchObject(page, id, &unreadable);
}

std::uint8_t* FetchObject(ReplayPage* page, std::uint32_t id, bool* unreadable) {
  *unreadable = false;
  if (page->firstIndexOffset == 0 || id == 0) return nullptr;
  for (ReplayCacheSlot& s : page->cacheSlot) {
    if (s.id == id) {
      s.inUse = 1;
      return s.object;
    }
  }
  std::uint32_t offset = 0;
  if (!FindInChain(page, id, &offset)) return nullptr;
  const std::uint16_t slot = ChooseSlot(page);
  // Every slot in use: the fetch fails rather than evict a live object.
  if (slot == 0xFFFF) return nullptr;
  page->lastSlot = slot;
  std::uint32_t handle = 0;
  std::uint8_t* object = ReadObject(page, offset, &handle);
  if (object == nullptr) {
    *unreadable = handle == kUnreadable;
    return nullptr;
  }
  page->cacheSlot[slot] = ReplayCacheSlot{id, 1, handle, object};
  return object;
}

void ReleaseObject(ReplayPage* page, std::uint32_t id) {
  if (id == 0) return;
  for (std::uint16_t i = 0; i < kReplayCacheSlots; ++i) {
    ReplayCacheSlot& s = page->cacheSlot[i];
    if (s.id != id) continue;
    s.inUse = 0;
    const std::uint16_t kind = lumaro::LoadLE16(s.object + kObjectKindOffset);
    if (kind == kBitmapKind || kind == kFirstChunkKind || kind == kContinuationKind || kind == kStretchKind) {
      EvictSlot(page, i);
    }
    return;
  }
}

std::uint32_t BitmapPixelOffset(std::uint16_t paletteCount) {
  const std::uint32_t end = kBitmapHeaderBytes + 3u * paletteCount;
  return end + 4 - end % 4;
}

std::uint32_t StretchPixelOffset(std::uint16_t paletteCount) {
  const std::uint32_t end = kStretchHeaderBytes + 3u * paletteCount;
  return (end + 3) / 4 * 4;
}

bool ReadBitmapView(const std::uint8_t* o, BitmapView* v) {
  if (o == nullptr) return false;
  const std::uint32_t total = lumaro::LoadLE32(o + kObjectSizeOffset);
  if (lumaro::LoadLE16(o + kObjectKindOffset) != kBitmapKind || total < kBitmapHeaderBytes) return false;
  v->bitOffset = o[kBitmapBitOffsetOffset];
  v->rows = lumaro::LoadLE16(o + kBitmapRowsOffset);
  v->width = lumaro::LoadLE16(o + kBitmapWidthOffset);
  v->planes = o[kBitmapPlanesOffset];
  v->bitsPerPixel = o[kBitmapBitsPixelOffset];
  v->rowBytes = lumaro::LoadLE16(o + kBitmapRowBytesOffset);
  v->paletteCount = lumaro::LoadLE16(o + kBitmapPaletteOffset);
  const std::uint32_t pixels = BitmapPixelOffset(v->paletteCount);
  const std::uint64_t need = pixels + static_cast<std::uint64_t>(v->rows) * v->planes * v->rowBytes;
  if (need > total || v->rows == 0 || v->width == 0) return false;
  if (static_cast<std::uint64_t>(v->bitOffset + v->width) * v->bitsPerPixel > 8ull * v->rowBytes) return false;
  v->palette = o + kBitmapHeaderBytes;
  v->pixels = o + pixels;
  return true;
}

}  // namespace bandmill
