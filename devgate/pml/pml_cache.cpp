#include "devgate/pml/pml_cache.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <string>

#include "devgate/dev/dev_record.h"
#include "devgate/pml/pml_table.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/kernel/clock.h"

namespace devgate {
namespace {

constexpr const char* kSection = "PML Parms";
// The longest value a key holds: GetIniBinary and WriteIniBinary count in 16 bits.
constexpr DWORD kLongestValue = 0x7FFF;

// The record's cache path, or null when it names none.
const char* CachePath(const std::uint8_t* record) {
  if (!record) return nullptr;
  const char* path = reinterpret_cast<const char*>(record + kDeviceCachePath);
  std::size_t length = strnlen(path, kDeviceCachePathSize);
  return length > 0 && length < kDeviceCachePathSize ? path : nullptr;
}

bool Cached(DWORD index) {
  const PmlObjectEntry* e = PmlEntry(index);
  return index >= 1 && index <= kPmlLastIndex && e && (e->flags & kPmlCacheOnSet);
}

}  // namespace

VdiError PmlCacheWrite(const std::uint8_t* record, DWORD index, const void* value, DWORD length) {
  if (!Cached(index)) return kVdiNotCached;
  const char* path = CachePath(record);
  if (!path) return kVdiNotInParameterFile;
  std::string key = std::to_string(index);
  auto count = static_cast<SHORT>(std::min(length, kLongestValue));
  if (value && count > 0) WriteIniBinary(kSection, key.c_str(), static_cast<const BYTE*>(value), count, path);
  else WritePrivateProfileString(kSection, key.c_str(), "", path);
  char stamp[16];
  std::snprintf(stamp, sizeof stamp, "%lu", static_cast<unsigned long>(lumaro::crt::time(nullptr)));
  WritePrivateProfileString(kSection, "LastUpdate", stamp, path);
  return 0;
}

VdiError PmlCacheRead(const std::uint8_t* record, DWORD index, void* buffer, DWORD capacity, DWORD* copied) {
  if (copied) *copied = 0;
  if (!Cached(index)) return kVdiNotCached;
  const char* path = CachePath(record);
  if (!path || !CheckFileExists(path)) return kVdiNotInParameterFile;
  if (!buffer || capacity == 0) return 0;
  std::string key = std::to_string(index);
  SHORT n = GetIniBinary(kSection, key.c_str(), static_cast<BYTE*>(buffer),
                         static_cast<SHORT>(std::min(capacity, kLongestValue)), path);
  if (copied) *copied = n > 0 ? static_cast<DWORD>(n) : 0;
  return 0;
}

}  // namespace devgate
