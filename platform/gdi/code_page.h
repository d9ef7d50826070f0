// 8-bit text of the drawing calls is in the Windows Latin-1 code page (1252),
// the code page of the suite's language; this maps it to UTF-16 and back.
#pragma once

#include <string>
#include <string_view>

namespace lumaro::gdi {

std::u16string AnsiToUtf16(std::string_view text);

// AnsiToUtf16 of a text that the caller uses at once: a line or so is
// widened on the stack (text calls are made for every piece of a page).
class WideText {
 public:
  explicit WideText(std::string_view text);
  WideText(const WideText&) = delete;
  WideText& operator=(const WideText&) = delete;
  std::u16string_view view() const { return view_; }

 private:
  char16_t line_[256];
  std::u16string longer_;
  std::u16string_view view_;
};
std::string Utf16ToAnsi(std::u16string_view text);

}  // namespace lumaro::gdi
