// The management-object table: 176 entries of 17 bytes, entry k the object
// of index k (1 to 174); entry 0 is empty and entry 175 holds only its
// index. Each entry (PmlObjectEntry, devgate.h) gives the object's flags,
// value size and type and its identifier bytes, ended by a zero byte.
#pragma once

#include <cstdint>

#include "devgate/devgate.h"

namespace devgate {

inline constexpr DWORD kPmlTableEntries = 176;
inline constexpr DWORD kPmlLastIndex = 174;
inline constexpr std::size_t kPmlIdentifierSize = 10;

// Entry flags.
inline constexpr WORD kPmlCacheOnSet = 0x01;      // sets go to the value cache; off-line reads come from it
inline constexpr WORD kPmlCacheOnRead = 0x02;     // reads from the device go to the value cache
inline constexpr WORD kPmlResetOnConnect = 0x40;  // a value of 4 or 5 is set back to 1 at connection

// Value types.
inline constexpr BYTE kPmlTypeEnumeration = 1;
inline constexpr BYTE kPmlTypeInteger = 2;
inline constexpr BYTE kPmlTypeString = 4;
inline constexpr BYTE kPmlTypeBinary = 5;
inline constexpr BYTE kPmlTypeCollection = 8;

// Objects the module acts on by index.
inline constexpr DWORD kPmlObjectResolution = 65;
inline constexpr DWORD kPmlObjectResolutionUnit = 66;
inline constexpr DWORD kPmlObjectFaxOptions = 61;
inline constexpr DWORD kPmlObjectScanResolution = 90;
inline constexpr DWORD kPmlObjectCopyResolution = 129;
inline constexpr DWORD kPmlObjectCopyResolutionUnit = 130;

// The entry of `index` in this process's copy of the table, null past 175.
const PmlObjectEntry* PmlEntry(DWORD index);
// The identifier's length in bytes (to its zero byte, at most 10).
DWORD PmlIdentifierLength(const PmlObjectEntry& entry);
// Adds flags to an entry of this process's copy (the configuration load
// marks more objects for the cache for some devices); ignored past 174.
void PmlAddFlags(DWORD index, WORD flags);
// Puts this process's copy back to the constant table.
void PmlResetTable();

// The 17 bytes of an entry as the table lays them out (little-endian).
void PmlEntryBytes(const PmlObjectEntry& entry, std::uint8_t out[17]);

}  // namespace devgate
