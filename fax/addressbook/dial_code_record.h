// The 75-byte record a speed dial goes to the device as (devgate's
// VdiDialCode), filled field by field:
//   0 kind (16-bit, 0)  2 cross-reference number (32-bit, 0 for an empty slot)
//   6 name[17] (at most 16 characters, zero-terminated)  23 member count (0
//   for a person)  24 data[51]: a person's fax number (at most 50
//   characters, zero-terminated) or a group's member slots, one byte each.
// An all-zero record empties the slot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "devgate/devgate.h"

namespace dialcard {

inline constexpr std::size_t kDialCodeFaxLength = 50;
inline constexpr std::size_t kDialCodeMemberBytes = 20;

VdiDialCode EmptyDialCode();
// Name cut to 16 and the number to 50 characters, never inside a
// double-byte character.
VdiDialCode PersonDialCode(std::uint32_t cross_ref, const std::string& name, const std::string& fax);
// At most min(max_members, 20) member slots; the count says how many follow.
VdiDialCode GroupDialCode(std::uint32_t cross_ref, const std::string& name, const std::vector<std::uint8_t>& slots,
                          std::size_t max_members);

// Removes every double quote (never the trail byte of a double-byte
// character); true when there was one.
bool StripDoubleQuotes(std::string& text);

}  // namespace dialcard
