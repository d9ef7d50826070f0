// The service program's Service ID: the device keeps a date text in
// management object 154 ("YYYYMMDDhhmm"); the program shows it as five
// digits, the years since 1990 and the day of that year. Both ways count
// days in the real calendar, so a date comes back as it went.
#pragma once

#include <optional>
#include <string>

// The five digits of a stored date text; "00000" for a date before 1990 or
// a text that is not a date.
std::string ServiceIdOfDate(const std::string& stored);
// The date text to store for five typed digits: the date and "00000" (13
// characters). None for "00000" (that resets the object) and for anything
// that is not five digits naming a day of that year.
std::optional<std::string> DateOfServiceId(const std::string& typed);
