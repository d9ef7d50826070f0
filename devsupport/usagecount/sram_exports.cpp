// The exported counter functions: the block read through the cache, written
// through the cache first, and edited by one read-modify-write under the
// cache's guard, so that updates from several processes do not lose counts.
#include <cstring>

#include "devsupport/usagecount/block_cache.h"
#include "devsupport/usagecount/counter_layout.h"
#include "devsupport/usagecount/usagecount.h"
#include "platform/device/mgmtio.h"

namespace usagecount {
namespace {

// The counter block's management object: 1.1.1.15, binary.
constexpr BYTE kBlockIdentifier[] = {0x01, 0x01, 0x01, 0x0F};
constexpr BYTE kBlockType = kPmlBinary;
constexpr DWORD kReplySize = 2048;

LONG Read(CacheAccess& cache, DWORD handle, std::uint8_t* buffer) {
  if (long cached = cache.CopyOut(buffer)) return cached;
  BYTE type = kBlockType;
  DWORD length = 0;
  LONG result = PMLGetObjectValue(handle, kBlockIdentifier, sizeof kBlockIdentifier, buffer, kSramBlockSize, &type,
                                  &length);
  // Only a block of the device's own lengths fills the cache; the next read asks again.
  if (LayoutOf(result)) cache.Store(buffer, result);
  return result;
}

LONG Write(CacheAccess& cache, DWORD handle, const std::uint8_t* block, DWORD length) {
  if (length > static_cast<DWORD>(kSramBlockSize)) length = kSramBlockSize;
  // The cache takes the block before the device does and keeps it when the
  // write fails: counts go on adding up while the device is busy.
  cache.Store(block, static_cast<long>(length));
  BYTE reply[kReplySize];
  DWORD reply_length = 0;
  LONG result = PMLSetObjectValue(handle, kBlockIdentifier, sizeof kBlockIdentifier, block, kBlockType,
                                  static_cast<WORD>(length), reply, kReplySize, &reply_length);
  return result > 0 ? static_cast<LONG>(reply_length) : result;
}

}  // namespace
}  // namespace usagecount

extern "C" {

LONG ReadSRAMData(DWORD handle, LPVOID buffer) {
  using namespace usagecount;
  if (!buffer) return kPmlBadArguments;
  CacheAccess cache;
  return Read(cache, handle, static_cast<std::uint8_t*>(buffer));
}

LONG WriteSRAMData(DWORD handle, LPCVOID buffer, DWORD length) {
  using namespace usagecount;
  if (!buffer) return kPmlBadArguments;
  CacheAccess cache;
  return Write(cache, handle, static_cast<const std::uint8_t*>(buffer), length);
}

LONG UpdateSwCounters(DWORD handle, DWORD index, DWORD amount) {
  using namespace usagecount;
  CacheAccess cache;
  std::uint8_t block[kSramBlockSize] = {};
  LONG read = Read(cache, handle, block);
  if (read < 0) return read;
  // A block of another length is not the device's: writing the zero-filled
  // rest back would wipe the device's own words.
  const CounterLayout* layout = LayoutOf(read);
  if (!layout) return kSramBadBlockLength;
  if (!AddToCounter(block, *layout, index & 0xFFFF, static_cast<std::int16_t>(amount & 0xFFFF))) return read;
  return Write(cache, handle, block, static_cast<DWORD>(layout->length));
}

void ResetPCCounters(DWORD handle) {
  using namespace usagecount;
  CacheAccess cache;
  std::uint8_t block[kSramBlockSize] = {};
  const CounterLayout* layout = LayoutOf(Read(cache, handle, block));
  if (!layout) return;  // a failed read, or a block that is not the device's
  ClearPcCounters(block, *layout);
  Write(cache, handle, block, static_cast<DWORD>(layout->length));
}

LONG CalculateSRAMCheckSum(LPCVOID data, LONG length) {
  if (!data || length <= 0) return 0;
  return usagecount::SignedByteSum(static_cast<const std::uint8_t*>(data), length);
}

}  // extern "C"
