/*
 * Implements a text class over a std::string, adding null-tolerant arguments, int positions with
 * -1 for "not found", and printf-style formatting. Most methods work on text_ directly. Direct
 * writing goes in two steps: GetBuffer or GetBufferSetLength hands out the storage, and
 * ReleaseBuffer sets the length to what was written. LoadString fills the text from the modules'
 * string tables.
 */
#include "platform/framework/cstring.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <vector>

#include "platform/framework/module_state.h"
#include "platform/kernel/resources.h"

CString::CString(LPCSTR text) : text_(text ? text : "") {}
CString::CString(LPCSTR text, int length) {
  // The count is an upper limit: copying stops at a terminator, so 10 characters of "abc" give
  // "abc". A null text or a count of 0 or less gives an empty string.
  if (text && length > 0) text_.assign(text, strnlen(text, static_cast<size_t>(length)));
}
CString::CString(char ch, int repeat) : text_(repeat > 0 ? static_cast<size_t>(repeat) : 0, ch) {}
CString::~CString() = default;

CString& CString::operator=(LPCSTR text) {
  text_ = text ? text : "";
  return *this;
}
CString& CString::operator=(char ch) {
  text_.assign(1, ch);
  return *this;
}
CString& CString::operator+=(const CString& other) {
  text_ += other.text_;
  return *this;
}
CString& CString::operator+=(LPCSTR text) {
  if (text) text_ += text;
  return *this;
}
CString& CString::operator+=(char ch) {
  text_ += ch;
  return *this;
}

LPSTR CString::GetBuffer(int min_length) {
  // The text is never shortened here: "abc" with a minimum of 10 becomes 10 characters long, with
  // one of 2 it stays at 3. The pointer holds only until the string is next changed.
  size_t want = std::max<size_t>(text_.size(), min_length > 0 ? static_cast<size_t>(min_length) : 0);
  // The room past the current text is zero, so an untouched buffer reads back as the text.
  text_.resize(want, '\0');
  return text_.data();
}

LPSTR CString::GetBufferSetLength(int length) {
  // Sets the length exactly, so a longer text is cut.
  text_.resize(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  return text_.data();
}

void CString::ReleaseBuffer(int new_length) {
  // A negative length means up to the first terminator. The search is bounded by the size, so a
  // completely filled buffer keeps its whole length.
  if (new_length < 0) new_length = static_cast<int>(strnlen(text_.c_str(), text_.size()));
  // A length beyond the buffer is held to its size, so this call never grows the string.
  text_.resize(std::min(static_cast<size_t>(new_length), text_.size()));
}

BOOL CString::LoadString(UINT id) {
  // Strings are at most 4095 characters in a string table entry of ours.
  std::vector<char> buffer(4096);
  // The first module that has the string wins. An empty entry reads as length 0 and the search
  // goes on; if none is found the old text stays.
  for (HMODULE module : AfxResourceSearchOrder()) {
    int n = ::LoadString(module, id, buffer.data(), static_cast<int>(buffer.size()));
    if (n > 0) {
      text_.assign(buffer.data(), static_cast<size_t>(n));
      return TRUE;
    }
  }
  return FALSE;
}

void CString::Format(LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // This pass only measures. It uses up its argument list, which is why it runs on a copy and
  // leaves args for the second pass.
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n < 0) {
    va_end(args);
    text_.clear();
    return;
  }
  // The extra character is for the terminator vsnprintf writes; it is cut off again below.
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), format, args);
  va_end(args);
  out.resize(static_cast<size_t>(n));
  // The old text is replaced only after formatting, so an argument may point into this same
  // string.
  text_ = std::move(out);
}

int CString::Compare(LPCSTR other) const { return std::strcmp(text_.c_str(), other ? other : ""); }
int CString::CompareNoCase(LPCSTR other) const { return strcasecmp(text_.c_str(), other ? other : ""); }

int CString::Find(char ch, int start) const {
  // A start equal to the length is allowed and simply finds nothing; one beyond it is refused.
  if (start < 0 || static_cast<size_t>(start) > text_.size()) return -1;
  size_t p = text_.find(ch, static_cast<size_t>(start));
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(LPCSTR sub, int start) const {
  // Here a start at the very end can succeed, for an empty sub.
  if (!sub || start < 0 || static_cast<size_t>(start) > text_.size()) return -1;
  size_t p = text_.find(sub, static_cast<size_t>(start));
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(char ch) const {
  size_t p = text_.rfind(ch);
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

CString CString::Left(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CString(text_.substr(0, static_cast<size_t>(count)).c_str());
}

CString CString::Right(int count) const {
  count = std::clamp(count, 0, GetLength());
  // The last 2 of "hello" start at 5 - 2 = 3, giving "lo"; a count above the length gives the
  // whole text.
  return CString(text_.substr(text_.size() - static_cast<size_t>(count)).c_str());
}

CString CString::Mid(int first, int count) const {
  first = std::clamp(first, 0, GetLength());
  // A negative count means the rest of the text, and too large a one is cut to it: Mid(3, 10) of
  // "hello" takes 2 characters, "lo".
  if (count < 0 || first + count > GetLength()) count = GetLength() - first;
  CString out;
  out.text_ = text_.substr(static_cast<size_t>(first), static_cast<size_t>(count));
  return out;
}

void CString::MakeUpper() {
  // toupper is defined only for unsigned char values and EOF, so a negative char is converted
  // first.
  for (char& c : text_) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
void CString::MakeLower() {
  for (char& c : text_) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

void CString::TrimLeft() {
  size_t n = 0;
  while (n < text_.size() && std::isspace(static_cast<unsigned char>(text_[n]))) ++n;
  // The leading spaces are counted first and removed in one move; a text of spaces alone becomes
  // empty.
  text_.erase(0, n);
}

void CString::TrimRight() {
  while (!text_.empty() && std::isspace(static_cast<unsigned char>(text_.back()))) text_.pop_back();
}

CString operator+(const CString& a, const CString& b) {
  CString out(a);
  out += b;
  return out;
}
CString operator+(const CString& a, LPCSTR b) {
  CString out(a);
  out += b;
  return out;
}
CString operator+(LPCSTR a, const CString& b) {
  // A null on either side counts as empty: the constructor turns it into "", and += skips it.
  CString out(a);
  out += b;
  return out;
}
