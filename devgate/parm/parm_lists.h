// The list records the configuration load and the fax log read from and
// write to the device's cache file: numbered parameter sections (with the
// "Dependencies" rows that limit them), numbered text sections and the scan
// map tables.
#pragma once

#include <cstddef>

#include "devgate/devgate.h"

namespace devgate {

inline constexpr VdiError kVdiNoSection = -1542;

// An entry of a parameter list (4 bytes, little endian in the record).
#pragma pack(push, 1)
struct CfgParmEntry {
  WORD number;
  WORD value;
};
#pragma pack(pop)
static_assert(sizeof(CfgParmEntry) == 4);

inline constexpr std::size_t kStringEntrySize = 53;   // u16 number, char text[51]
inline constexpr std::size_t kScanMapValues = 729;
inline constexpr std::size_t kScanMapEntrySize = 2 + 4 * kScanMapValues;  // u16 1, u32 value[729]
inline constexpr WORD kNoLimit = 0xFFFF;

// Reads a parameter section into a new sorted parameter list in the holder
// (limited by the "Dependencies" row of the firmware and board revision
// when a firmware revision text is given); the count when the list begins
// with parameter 0, else 0; -266 or -1542 (no keys).
VdiError ParmReadList(ParmListHolder* holder, const char* firmware, WORD board, const char* section, const char* file);
// Writes each entry's value under the key of its position (0, 1, 2, ...),
// and "LastUpdate" = "0" when the section has none; 0 or -266.
VdiError ParmWriteList(const ParmListHeader* list, const char* section, const char* file);
// Sorts the entries ascending by parameter number; the count, 0 for none.
int ParmSortList(ParmListHeader* list);
// The "Dependencies" row of the firmware and board revision: maximum count
// x 65536 + value column, each 0xFFFF when it sets no limit.
DWORD ParmReadDependencies(const char* firmware, WORD board, const char* file);
// The "RevUpdateNum" of the section, or of its firmware revision's own
// section ("%s, FW Rev: %s"), whose name then replaces the one in `section`.
BYTE ParmRevUpdateNum(const char* file, const char* firmware, char* section, std::size_t size);
// Reads a numbered text section into a new string list; 0 or -1542.
VdiError ParmReadStringList(ParmListHolder* holder, const char* section, const char* file);
// Reads "ScanMapTable<table>" (729 hexadecimal values); 729, or -1548 with
// the holder emptied when a key is missing.
VdiError ParmReadScanMapTable(ParmListHolder* holder, const char* file, int table);

}  // namespace devgate
