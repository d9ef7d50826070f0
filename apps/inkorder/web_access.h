// How this system can reach the online order page, and whether the order
// buttons apply to it at all.
#pragma once

#include <string>

namespace inkorder {

// Web access bits.
inline constexpr unsigned kAccessBrowser = 0x1;        // a default web browser command is registered
inline constexpr unsigned kAccessOnlineService = 0x2;  // the online service's client is installed

// The bits for this system; a value that is missing or empty leaves its bit clear.
unsigned WebAccess();
// The online service's folder ("AppPath"), empty when it is not installed.
std::string OnlineServiceFolder();
// True on a U.S. English system: the system's user.exe translation is
// language 9, sublanguage 1, and the user's locale abbreviation begins
// with "enu". A user.exe without a readable version block is not.
bool UsEnglishSystem();

}  // namespace inkorder
