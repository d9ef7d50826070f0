// Byte lengths and searches of strings in the root's code page that never
// split a double-byte character (a lead byte followed by a non-zero byte).
#pragma once

#include <cstddef>
#include <string>

namespace markup {

// The length of the longest start of `text` of at most `limit` bytes that
// ends on a character boundary (the string ends at its first zero byte).
std::size_t CutLength(const char* text, std::size_t limit);

// The position of the last backslash that is a character of its own (not the
// trail byte of a double-byte character), or npos.
std::size_t LastBackslash(const std::string& path);

// Whether the first `count` bytes of two strings are equal ignoring case, a
// double-byte character compared whole (bytes past a string's end differ).
bool SamePrefixNoCase(const std::string& a, const std::string& b, std::size_t count);

}  // namespace markup
