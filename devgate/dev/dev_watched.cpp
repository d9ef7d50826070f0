#include "devgate/dev/dev_watched.h"

#include <algorithm>
#include <cstring>

#include "devgate/dev/dev_record.h"
#include "platform/base/byte_order.h"
#include "platform/blockmem/blockmem.h"

namespace devgate {
namespace {

constexpr std::size_t kIndex = 0;
constexpr std::size_t kName = 4;
constexpr std::size_t kValue = 36;
constexpr std::size_t kData = 40;

std::uint8_t* Entry(std::uint8_t* record, int position) {
  return record + kDeviceWatchedObjects + kWatchedEntrySize * static_cast<std::size_t>(position);
}

bool Valid(int position) { return position >= 0 && position < kWatchedEntryCount; }

}  // namespace

void StoreWatchedObject(DWORD area, std::uint8_t* record, int position, const WatchedObject& object) {
  if (!Valid(position)) return;
  std::uint8_t* entry = Entry(record, position);
  DWORD old_block = lumaro::LoadLE32(entry + kData);
  DWORD block = 0;
  std::size_t length = std::min(object.data.size(), kWatchedDataLimit);
  if (length > 0 && (block = memAllocBlock(area, static_cast<DWORD>(length))) != 0) {
    if (void* bytes = memLockBlock(area, block)) {
      std::memcpy(bytes, object.data.data(), length);
      memUnlockBlock(area, block);
    }
  }
  lumaro::StoreLE16(entry + kIndex, object.index);
  lumaro::StoreLE16(entry + kIndex + 2, 0);
  char* name = reinterpret_cast<char*>(entry + kName);
  std::memset(name, 0, kWatchedNameSize);
  std::memcpy(name, object.name.data(), std::min(object.name.size(), kWatchedNameSize - 1));
  lumaro::StoreLE32(entry + kValue, static_cast<DWORD>(length > 0 ? static_cast<LONG>(length) : object.value));
  // The new block is in place before the old one goes: a reader finds one or the other.
  lumaro::StoreLE32(entry + kData, block);
  if (old_block) memFreeBlock(area, old_block);
}

bool ReadWatchedObject(DWORD area, const std::uint8_t* record, int position, WatchedObject& out) {
  if (!Valid(position)) return false;
  const std::uint8_t* entry = Entry(const_cast<std::uint8_t*>(record), position);
  out = WatchedObject{};
  out.index = lumaro::LoadLE16(entry + kIndex);
  const char* name = reinterpret_cast<const char*>(entry + kName);
  out.name.assign(name, strnlen(name, kWatchedNameSize));
  out.value = static_cast<LONG>(lumaro::LoadLE32(entry + kValue));
  DWORD block = lumaro::LoadLE32(entry + kData);
  if (!block) return true;
  if (const auto* bytes = static_cast<const std::uint8_t*>(memLockBlock(area, block))) {
    std::size_t length = std::min<std::size_t>(lumaro::BlockSize(area, block),
                                               std::clamp<LONG>(out.value, 0, kWatchedDataLimit));
    out.data.assign(bytes, bytes + length);
    memUnlockBlock(area, block);
  }
  return true;
}

void ClearWatchedObjects(DWORD area, std::uint8_t* record) {
  for (int i = 0; i < kWatchedObjectCount; ++i) {
    std::uint8_t* entry = Entry(record, i);
    if (DWORD block = lumaro::LoadLE32(entry + kData)) memFreeBlock(area, block);
    std::memset(entry, 0, kWatchedEntrySize);
  }
}

}  // namespace devgate
