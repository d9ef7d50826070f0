// The root's table of area tags, a named section under a named mutex of its
// own. Layout, little-endian:
//   0 "BTAG"   4 version (1)   8 tags given out   16 reserved
//   16 + 8 * i: FNV-1a hash (64 bits) of the name that has tag i + 1
#include "platform/blockmem/area_tags.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/base/byte_order.h"
#include "platform/base/system_root.h"
#include "platform/windows.h"

namespace lumaro::blockmem {
namespace {

constexpr const char* kTableName = "blockmem:tags";
constexpr std::uint32_t kMaxTag = 255;
constexpr std::uint32_t kEntries = 16;
constexpr DWORD kTableSize = kEntries + 8 * kMaxTag;

std::uint64_t NameHash(const std::string& name) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  return h;
}

// The tag of a name that has no room in the table.
std::uint32_t HashedTag(std::uint64_t hash) { return static_cast<std::uint32_t>(hash % kMaxTag) + 1; }

// This process's mapping of the current root's table; a test that switches
// roots maps the new root's table instead.
struct TagTable {
  std::mutex lock;
  std::string root;
  HANDLE section;
  HANDLE mutex;
  std::uint8_t* base = nullptr;

  void Close() {
    if (base) UnmapViewOfFile(base);
    if (section) CloseHandle(section);
    if (mutex) CloseHandle(mutex);
    base = nullptr;
    section = nullptr;
    mutex = nullptr;
  }

  // Maps the table of the current root (caller holds `lock`).
  bool Map() {
    std::string current = SystemRootDirectory();
    if (base && root == current) return true;
    Close();
    mutex = CreateMutex(nullptr, FALSE, kTableName);
    if (mutex) section = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kTableSize, kTableName);
    if (section) base = static_cast<std::uint8_t*>(MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    if (!base) {
      Close();
      return false;
    }
    root = current;
    return true;
  }
};

TagTable& Table() {
  static auto* table = new TagTable;  // lives as long as the process
  return *table;
}

}  // namespace

void HoldAreaTags() {
  TagTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  t.Map();
}

std::uint32_t AreaTagOf(const std::string& name) {
  std::uint64_t hash = NameHash(name);
  TagTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  if (!t.Map()) return HashedTag(hash);
  WaitForSingleObject(t.mutex, INFINITE);  // a holder that died leaves it to us
  std::uint8_t* b = t.base;
  if (std::memcmp(b, "BTAG", 4) != 0) {
    StoreLE32(b + 4, 1);
    StoreLE32(b + 8, 0);
    std::memcpy(b, "BTAG", 4);
  }
  std::uint32_t given = std::min(LoadLE32(b + 8), kMaxTag);
  std::uint32_t tag = 0;
  for (std::uint32_t i = 0; i < given && !tag; ++i) {
    if (LoadLE64(b + kEntries + 8 * i) == hash) tag = i + 1;
  }
  if (!tag && given < kMaxTag) {
    StoreLE64(b + kEntries + 8 * given, hash);
    StoreLE32(b + 8, given + 1);
    tag = given + 1;
  }
  ReleaseMutex(t.mutex);
  return tag ? tag : HashedTag(hash);
}

}  // namespace lumaro::blockmem
