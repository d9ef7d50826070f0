/*
 * Converts text between code page 1252 bytes and UTF-16 one unit at a time through one shared
 * table, so a result is as long as its input.
 */
#include "platform/gdi/code_page.h"

#include <iterator>

namespace lumaro::gdi {

namespace {

// Code page 1252 positions 0x80-0x9F; 0 marks the five unassigned ones.
constexpr char16_t k1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

namespace {

void WidenAnsi(std::string_view text, char16_t* out) {
  for (size_t i = 0; i < text.size(); ++i) {
    // Made unsigned first: a negative char would miss the range test below and widen to 0xFFxx.
    auto b = static_cast<unsigned char>(text[i]);
    char16_t c = b;
    // An unassigned byte keeps its value, so 0x81 becomes U+0081.
    if (b >= 0x80 && b < 0xA0 && k1252High[b - 0x80]) c = k1252High[b - 0x80];
    out[i] = c;
  }
}

}  // namespace

std::u16string AnsiToUtf16(std::string_view text) {
  std::u16string out(text.size(), u'\0');
  WidenAnsi(text, out.data());
  return out;
}

// The view points into this object: at line_ for up to 256 bytes, else at longer_.
WideText::WideText(std::string_view text) {
  if (text.size() <= std::size(line_)) {
    WidenAnsi(text, line_);
    view_ = std::u16string_view(line_, text.size());
  } else {
    longer_ = AnsiToUtf16(text);
    view_ = longer_;
  }
}

std::string Utf16ToAnsi(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    char mapped = '?';
    // Zero entries never match, as U+0000 was passed through above; U+201C matches at index 19 and
    // gives 0x93.
    for (int i = 0; i < 32; ++i)
      if (k1252High[i] == c) mapped = static_cast<char>(0x80 + i);
    out.push_back(mapped);
  }
  return out;
}

}  // namespace lumaro::gdi
