// The device's 7-byte date and time of fax forwarding, byte by byte:
//   0 year - 1900, low 8 bits (on reading, 96 or less is 2000 + value)
//   1 month 1-12, 2 day 1-31, 3 day of the week 1 = Sunday ... 7 = Saturday
//   4 hour 0-23, 5 minute, 6 second
// and the seconds of local time the device INI keeps for the page.
#pragma once

#include <array>
#include <ctime>
#include <optional>
#include <string>

#include "platform/windows.h"

namespace propdeck {

using DeviceDate = std::array<BYTE, 7>;

// "Forwarding off": 00 01 00 01 00 00 00.
inline constexpr DeviceDate kZeroDate = {0, 1, 0, 1, 0, 0, 0};

// Broken-down local time of the bytes (not normalised; tm_isdst -1).
std::tm DecodeDate(const BYTE* bytes);
// The bytes of a local time (normalised first, for the day of the week).
DeviceDate EncodeDate(std::tm when);
// mktime of a copy, with summer time left to the library.
std::time_t LocalSeconds(std::tm when);
// Now as local time; 1 January 1997 00:00:00 when the clock cannot be converted.
std::tm LocalNow();
// An INI value of one decimal number of seconds whose local time lies in
// the pickers' years 1997 to 2037; none otherwise.
std::optional<std::tm> IniTime(const std::string& text);

}  // namespace propdeck
