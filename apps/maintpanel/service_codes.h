// The service codes that open the program: a setting of the product INI
// ([Service Access] "FullAccess" and "LimitedAccess", comma-separated), with
// the program's four codes as defaults. Codes are compared upper-cased.
#pragma once

#include <string>

namespace maintpanel {

// The sheet's pages by access bits.
inline constexpr unsigned kGeneralBit = 1, kParametersBit = 2, kResetsBit = 4, kTestsBit = 8;
inline constexpr unsigned kFullAccess = 15;
inline constexpr unsigned kLimitedAccess = 9;
inline constexpr unsigned kNoAccess = 0;

// The access `typed` gives: full, limited or none.
unsigned AccessOfCode(const std::string& typed);

}  // namespace maintpanel
