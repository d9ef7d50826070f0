// The watched objects of the device record: 30 entries of 44 bytes from
// offset 1344 for management objects, then 14 for the device's shared
// objects (positions 30 to 43, from offset 2664), written by the device
// window's process and read by every other. Little-endian:
//    0 u16 table index     2 u16 0     4 char[32] name
//   36 i32 the value (numbers), or the length of the value's bytes
//   40 u32 the value's bytes (strings, binary values): a block of the
//          library's shared area, so that every process reads them; 0: none
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/windows.h"

namespace devgate {

inline constexpr int kWatchedObjectCount = 30;
// The first shared object's position, and the count of all entries.
inline constexpr int kWatchedSharedFirst = kWatchedObjectCount;
inline constexpr int kWatchedEntryCount = kWatchedObjectCount + 14;
inline constexpr std::size_t kWatchedEntrySize = 44;
inline constexpr std::size_t kWatchedNameSize = 32;
// The most of a value an entry keeps.
inline constexpr std::size_t kWatchedDataLimit = 131;

struct WatchedObject {
  WORD index = 0;
  std::string name;
  LONG value = 0;
  std::vector<std::uint8_t> data;  // empty for numbers; then `value` is the number
};

// Writes entry `position` (0 to 43) of `record`; its bytes go into a new
// block of `area` (at most kWatchedDataLimit), and the entry's old block
// is freed.
void StoreWatchedObject(DWORD area, std::uint8_t* record, int position, const WatchedObject& object);
// Reads entry `position`; false for a position outside the table. An entry
// whose block is gone (being replaced) reads without its bytes.
bool ReadWatchedObject(DWORD area, const std::uint8_t* record, int position, WatchedObject& out);
// Empties every management-object entry and frees its block.
void ClearWatchedObjects(DWORD area, std::uint8_t* record);

}  // namespace devgate
