// List records of the cache file's numbered sections. A list record is
// u8 version 2, u8 0, i16 count, i16 entry size, then the entries packed,
// every field little endian:
//   parameter list  entry 4     u16 number, u16 value
//   string list     entry 53    u16 number, char text[51] (zero-terminated)
//   scan map table  entry 2918  u16 1, u32 value[729]
// The "Dependencies" rows ("1", "2", ...) hold five comma fields: firmware
// revision ("*" for any), lowest and highest board revision, value column
// and maximum count (0: no limit).
#include "devgate/parm/parm_lists.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "devgate/dev/dev_capability_text.h"
#include "devgate/parm/parm_cache.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

constexpr std::size_t kHeaderSize = sizeof(ParmListHeader);
constexpr std::size_t kStringTextRoom = 51;
constexpr WORD kUnquoted = 0x0700;

// The section's keys, in file order.
std::vector<std::string> SectionKeys(const char* file, const char* section) {
  std::vector<std::string> keys;
  SHORT count = 0;
  HGLOBAL block = GetIniFields(file, section, &count);
  if (!block) return keys;
  for (const char* p = static_cast<const char*>(GlobalLock(block)); p && *p; p += std::strlen(p) + 1) keys.emplace_back(p);
  GlobalUnlock(block);
  GlobalFree(block);
  return keys;
}

// The key's number when it begins with a digit.
bool KeyNumber(const std::string& key, unsigned long* number) {
  if (key.empty() || !std::isdigit(static_cast<unsigned char>(key[0]))) return false;
  *number = std::strtoul(key.c_str(), nullptr, 10);
  return true;
}

// A new movable, zeroed block with the record's header; null when none.
HGLOBAL NewList(std::size_t entries, std::size_t entry_size, SHORT count) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kHeaderSize + entries * entry_size);
  if (!block) return nullptr;
  auto* bytes = static_cast<std::uint8_t*>(GlobalLock(block));
  bytes[0] = 2;
  lumaro::StoreLE16(bytes + 2, static_cast<WORD>(count));
  lumaro::StoreLE16(bytes + 4, static_cast<WORD>(entry_size));
  GlobalUnlock(block);
  return block;
}

DWORD ReadLastUpdate(const char* section, const char* file) {
  return static_cast<DWORD>(GetPrivateProfileInt(section, "LastUpdate", 0, file));
}

// The value of a "1,2 3" list in the 1-based column; the last number when
// the list has fewer.
WORD ColumnValue(const std::string& text, WORD column) {
  std::vector<long> numbers = NumberList(text);
  if (numbers.empty()) return 0;
  std::size_t at = std::min<std::size_t>(column == 0 ? 1 : column, numbers.size()) - 1;
  return static_cast<WORD>(numbers[at]);
}

// "\n", "\t", "\e" and "\\" as their characters; any other backslash stays.
std::string Unescape(const char* text) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (*p != '\\' || !p[1]) {
      out += *p;
      continue;
    }
    switch (p[1]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'e': out += '\x1B'; break;
      case '\\': out += '\\'; break;
      default: out += *p; continue;
    }
    ++p;
  }
  return out;
}

}  // namespace

DWORD ParmReadDependencies(const char* firmware, WORD board, const char* file) {
  WORD column = kNoLimit, most = kNoLimit;
  std::string wanted = firmware ? firmware : "";
  for (int row = 1;; ++row) {
    char key[12], text[256] = "";
    std::snprintf(key, sizeof key, "%d", row);
    if (GetPrivateProfileString("Dependencies", key, "", text, sizeof text, file) == 0) break;
    std::string rev = CommaField(text, 0);
    if (rev.empty() || (rev[0] != '*' && strcasecmp(rev.c_str(), wanted.c_str()) != 0)) continue;
    unsigned long low = std::strtoul(CommaField(text, 1).c_str(), nullptr, 10);
    unsigned long high = std::strtoul(CommaField(text, 2).c_str(), nullptr, 10);
    if (board < low || board > high) continue;
    auto limit = [](const std::string& field) {
      unsigned long v = std::strtoul(field.c_str(), nullptr, 10);
      return v == 0 ? kNoLimit : static_cast<WORD>(v);
    };
    column = limit(CommaField(text, 3));
    most = limit(CommaField(text, 4));
    break;
  }
  return static_cast<DWORD>(most) << 16 | column;
}

int ParmSortList(ParmListHeader* list) {
  if (!list || list->count <= 0) return 0;
  auto* bytes = reinterpret_cast<std::uint8_t*>(list);
  std::vector<CfgParmEntry> entries(static_cast<std::size_t>(list->count));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    entries[i].number = lumaro::LoadLE16(bytes + kHeaderSize + 4 * i);
    entries[i].value = lumaro::LoadLE16(bytes + kHeaderSize + 4 * i + 2);
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const CfgParmEntry& a, const CfgParmEntry& b) { return a.number < b.number; });
  for (std::size_t i = 0; i < entries.size(); ++i) {
    lumaro::StoreLE16(bytes + kHeaderSize + 4 * i, entries[i].number);
    lumaro::StoreLE16(bytes + kHeaderSize + 4 * i + 2, entries[i].value);
  }
  return list->count;
}

VdiError ParmReadList(ParmListHolder* holder, const char* firmware, WORD board, const char* section, const char* file) {
  if (!holder || !section || !file) return kVdiBadParameter;
  holder->block = nullptr;
  DWORD limits = firmware && firmware[0] ? ParmReadDependencies(firmware, board, file) : 0xFFFFFFFFu;
  WORD column = LOWORD(limits), most = HIWORD(limits);
  std::vector<std::string> keys = SectionKeys(file, section);
  if (keys.empty()) return kVdiNoSection;
  std::size_t room = std::min<std::size_t>(keys.size(), most);
  HGLOBAL block = NewList(room, sizeof(CfgParmEntry), 0);
  if (!block) return kVdiNoMemory;
  holder->block = block;
  holder->last_update = ReadLastUpdate(section, file);
  auto* list = static_cast<ParmListHeader*>(GlobalLock(block));
  if (!list) return kVdiNoSection;
  auto* entries = reinterpret_cast<std::uint8_t*>(list) + kHeaderSize;
  std::size_t count = 0;
  for (const std::string& key : keys) {
    unsigned long number = 0;
    if (!KeyNumber(key, &number) || number >= room || count >= room) continue;
    char value[256] = "";
    GetIniString(section, key.c_str(), value, sizeof value, file);
    lumaro::StoreLE16(entries + 4 * count, static_cast<WORD>(number));
    lumaro::StoreLE16(entries + 4 * count + 2, ColumnValue(value, column));
    ++count;
  }
  lumaro::StoreLE16(reinterpret_cast<std::uint8_t*>(list) + 2, static_cast<WORD>(count));
  ParmSortList(list);
  bool from_zero = count > 0 && lumaro::LoadLE16(entries) == 0;
  GlobalUnlock(block);
  return from_zero ? static_cast<VdiError>(count) : 0;
}

VdiError ParmWriteList(const ParmListHeader* list, const char* section, const char* file) {
  if (!list || !section || !file) return kVdiBadParameter;
  char probe[8];
  if (GetPrivateProfileString(section, "LastUpdate", "", probe, sizeof probe, file) == 0)
    WritePrivateProfileString(section, "LastUpdate", "0", file);
  const auto* entries = reinterpret_cast<const std::uint8_t*>(list) + kHeaderSize;
  // Entries go under their position, not their parameter number: the
  // stored files and the readers of the device's own files expect dense
  // lists from parameter 0, where the two agree.
  for (SHORT i = 0; i < list->count; ++i) {
    char key[8], value[8];
    std::snprintf(key, sizeof key, "%d", i);
    std::snprintf(value, sizeof value, "%u", lumaro::LoadLE16(entries + 4 * i + 2));
    WritePrivateProfileString(section, key, value, file);
  }
  return 0;
}

BYTE ParmRevUpdateNum(const char* file, const char* firmware, char* section, std::size_t size) {
  if (!file || !section || size == 0) return 0;
  char own[256];
  std::snprintf(own, sizeof own, "%s, FW Rev: %s", section, firmware ? firmware : "");
  UINT number = GetPrivateProfileInt(own, "RevUpdateNum", 0, file);
  if (number != 0) {
    std::size_t n = std::min(std::strlen(own), size - 1);
    std::memcpy(section, own, n);
    section[n] = '\0';
  } else {
    number = GetPrivateProfileInt(section, "RevUpdateNum", 0, file);
  }
  return static_cast<BYTE>(number);
}

VdiError ParmReadStringList(ParmListHolder* holder, const char* section, const char* file) {
  if (!holder || !section || !file) return kVdiBadParameter;
  holder->block = nullptr;
  std::vector<std::string> keys = SectionKeys(file, section);
  if (keys.empty()) return kVdiNoSection;
  std::size_t room = keys.size();
  HGLOBAL block = NewList(room, kStringEntrySize, 0);
  if (!block) return kVdiNoMemory;
  auto* bytes = static_cast<std::uint8_t*>(GlobalLock(block));
  if (!bytes) {
    GlobalFree(block);
    return kVdiNoSection;
  }
  holder->block = block;
  holder->last_update = ReadLastUpdate(section, file);
  std::uint8_t* entries = bytes + kHeaderSize;
  for (std::size_t k = 0; k < room; ++k) lumaro::StoreLE16(entries + k * kStringEntrySize, static_cast<WORD>(k));
  std::size_t count = 0;
  for (const std::string& key : keys) {
    unsigned long number = 0;
    if (!KeyNumber(key, &number) || number >= room) continue;
    char raw[55] = "";
    GetIniStringEx(section, key.c_str(), raw, sizeof raw, file, kUnquoted);
    std::string text = Unescape(raw);
    char* out = reinterpret_cast<char*>(entries + number * kStringEntrySize + 2);
    std::memset(out, 0, kStringTextRoom);
    std::memcpy(out, text.data(), std::min(text.size(), kStringTextRoom - 1));
    ++count;
  }
  lumaro::StoreLE16(bytes + 2, static_cast<WORD>(count));
  GlobalUnlock(block);
  return 0;
}

VdiError ParmReadScanMapTable(ParmListHolder* holder, const char* file, int table) {
  if (!holder || !file) return kVdiBadParameter;
  holder->block = nullptr;
  holder->last_update = 0;
  char section[40];
  std::snprintf(section, sizeof section, "%s%d", "ScanMapTable", table);
  HGLOBAL block = NewList(1, kScanMapEntrySize, 1);
  if (!block) return kVdiNoMemory;
  auto* entry = static_cast<std::uint8_t*>(GlobalLock(block)) + kHeaderSize;
  lumaro::StoreLE16(entry, 1);
  for (std::size_t i = 0; i < kScanMapValues; ++i) {
    char key[8], text[40] = "";
    std::snprintf(key, sizeof key, "%zu", i);
    if (GetPrivateProfileString(section, key, "", text, sizeof text, file) == 0) {
      GlobalUnlock(block);
      GlobalFree(block);
      return kVdiIncomplete;
    }
    lumaro::StoreLE32(entry + 2 + 4 * i, static_cast<DWORD>(std::strtoul(text, nullptr, 16)));
  }
  GlobalUnlock(block);
  holder->block = block;
  holder->last_update = ReadLastUpdate(section, file);
  return static_cast<VdiError>(kScanMapValues);
}

}  // namespace devgate
