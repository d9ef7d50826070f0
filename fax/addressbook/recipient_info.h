// The caller's recipient record (`AbpRecipientInfo`, at least 244 bytes),
// written by offset: u32 size at 0, then title at 4 (13 bytes), first name
// at 17 (33), last name at 50 (33), company at 83 (65), fax number at 148
// (47), voice number at 195 (47); bytes 242-243 are not written. Each text
// is cut to its width less one and ends with a zero byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fax/addressbook/phonebook_record.h"

namespace dialcard {

inline constexpr std::uint32_t kRecipientInfoSize = 244;
inline constexpr TextField kRiTitle{4, 13}, kRiFirst{17, 33}, kRiLast{50, 33}, kRiCompany{83, 65}, kRiFax{148, 47},
    kRiVoice{195, 47};

// The text cut to the field and zero-filled behind it.
inline void PutRecipientText(std::uint8_t* base, TextField f, const std::string& text) {
  std::size_t n = text.size() < f.size - 1 ? text.size() : f.size - 1;
  std::memset(base + f.offset, 0, f.size);
  std::memcpy(base + f.offset, text.data(), n);
}
// The text up to its zero byte, never past the field's width.
inline std::string TakeRecipientText(const std::uint8_t* base, TextField f) {
  const char* p = reinterpret_cast<const char*>(base + f.offset);
  return std::string(p, strnlen(p, f.size));
}

}  // namespace dialcard
