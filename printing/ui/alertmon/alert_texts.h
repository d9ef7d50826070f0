// The texts of an alert for alertbox: headline 0x500 + index and message
// 0x400 + index of alertres, converted to 8-bit text in a code page, and the
// beep that goes with them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windows.h"

namespace alertmon {

// 8-bit texts are cut to this many bytes, at a character boundary.
inline constexpr std::size_t kAlertTextBytes = 254;

struct AlertTexts {
  std::string message;
  std::string headline;
  std::uint32_t button_style = 0;
};

// The code page of message boxes: "Language" of the store's section
// "Common" ("KOR" 949, "CHT" 950, "CHS" 936, in any case), else the system's.
UINT MessageBoxCodePage();
// The text in the code page, cut to at most `limit` bytes without splitting
// a character.
std::string ToCodePage(const std::u16string& text, UINT code_page, std::size_t limit = kAlertTextBytes);
// Loads the texts of the code (its bits 30 and 31 clear) in the code page and
// beeps unless "audio" of the product section is 0; false when the message
// text is missing.
bool LoadAlertTexts(std::uint32_t code, UINT code_page, AlertTexts& texts);

}  // namespace alertmon
