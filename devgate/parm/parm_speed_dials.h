// Speed dials of the device's cache file and the device's speed-dial list.
#pragma once

#include <cstdint>
#include <string>

#include "devgate/devgate.h"

namespace devgate {

// An entry of the device's speed-dial list (73 bytes, no gaps): the number
// is text when `digits` is 0, else that many digit codes.
#pragma pack(push, 1)
struct SpeedDialEntry {
  WORD entry;
  BYTE digits;
  BYTE name_room;  // 17
  CHAR name[17];
  BYTE number_room;  // 51
  BYTE number[51];
};
#pragma pack(pop)
static_assert(sizeof(SpeedDialEntry) == 73);

// One cached line: 0, -266 (no format field), -1547 (a format other than 1
// or 2). A format 2 line's codes end with 0xFF unless "bNoGDTermFlag".
VdiError ParmReadDialEntry(const char* file, int entry, SpeedDialEntry* out, LONG* tag);
// One cached entry as the exports give it; -1543 when missing or unreadable.
VdiError ParmGetDialCode(int entry, const char* file, VdiDialCode* out);
std::string FormatDialLine(const VdiDialCode& code);
// All 100 entries into a new list record; the number of keys.
VdiError ParmReadSpeedDials(ParmListHolder* holder, const char* file);
// Writes (or, with no number, deletes) one cached entry and stamps the section.
VdiError ParmSetDialCodeAt(const char* file, int entry, VdiDialCode* code, BOOL request);
// Brings the cache in line with the device's list (the upload of type 9).
VdiError ParmSyncSpeedDials(LONG device);
// The comparison and rewrite of the synchronization, on a list record.
VdiError ParmMergeSpeedDials(const char* file, const std::uint8_t* list, std::size_t length);

}  // namespace devgate
