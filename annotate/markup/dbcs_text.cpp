// Double-byte-safe cutting and comparing of names and paths.
#include "annotate/markup/dbcs_text.h"

#include "platform/kernel/codepage.h"

namespace markup {
namespace {

// The byte length of the character at text[i] (1 or 2).
std::size_t CharLength(const char* text, std::size_t i) {
  // The cast to BYTE matters where char is signed: bytes from 0x80 up would otherwise be negative.
  const auto b = static_cast<BYTE>(text[i]);
  // A lead byte just before the terminator counts as one byte, so no walk steps over the zero.
  return (IsDBCSLeadByte(b) && text[i + 1] != '\0') ? 2 : 1;
}

}  // namespace

std::size_t CutLength(const char* text, std::size_t limit) {
  std::size_t i = 0;
  while (text[i] != '\0') {
    const std::size_t n = CharLength(text, i);
    if (i + n > limit) break;
    i += n;
  }
  return i;
}

std::size_t LastBackslash(const std::string& path) {
  std::size_t last = std::string::npos;
  // Walks from the start because a trail byte may have the backslash's value, which a search from
  // the end could not tell apart.
  for (std::size_t i = 0; i < path.size();) {
    if (path[i] == '\\') last = i;
    i += CharLength(path.c_str(), i);
  }
  return last;
}

bool SamePrefixNoCase(const std::string& a, const std::string& b, std::size_t count) {
  if (a.size() < count || b.size() < count) return false;
  for (std::size_t i = 0; i < count;) {
    const std::size_t n = CharLength(a.c_str(), i);
    // Lowercasing a trail byte could make two different characters equal.
    if (n == 2) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
    } else if (lumaro::LowerChar(a[i]) != lumaro::LowerChar(b[i])) {
      return false;
    }
    i += n;
  }
  return true;
}

}  // namespace markup
