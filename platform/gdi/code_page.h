// 8-bit text of the drawing calls is in the Windows Latin-1 code page (1252),
// the code page of the suite's language; this maps it to UTF-16 and back.
#pragma once

#include <string>
#include <string_view>

namespace lumaro::gdi {

std::u16string AnsiToUtf16(std::string_view text);
std::string Utf16ToAnsi(std::u16string_view text);

}  // namespace lumaro::gdi
