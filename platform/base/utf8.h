// UTF-16 to UTF-8, for the records and files the platform writes in UTF-8: a
// surrogate pair is one character; a lone surrogate is written as it stands.
#pragma once

#include <string>
#include <string_view>

namespace lumaro {

inline void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The character at `text[*i]`, joining a surrogate pair (then *i moves past it).
inline char32_t NextCodePoint(std::u16string_view text, std::size_t* i) {
  char32_t c = text[*i];
  if (c >= 0xD800 && c < 0xDC00 && *i + 1 < text.size() && text[*i + 1] >= 0xDC00 && text[*i + 1] < 0xE000)
    c = 0x10000 + ((c - 0xD800) << 10) + (text[++*i] - 0xDC00);
  return c;
}

inline std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) AppendUtf8(out, NextCodePoint(text, &i));
  return out;
}

}  // namespace lumaro
