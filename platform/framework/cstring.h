// CString: the framework's 8-bit string, used by value. GetBuffer hands out
// writable room; ReleaseBuffer takes the length back (to the first zero byte
// when not given). LoadString reads the string tables of the resource modules.
#pragma once

#include <string>

#include "platform/base/wintypes.h"
#include "platform/framework/framework_export.h"

class FRAMEWORK_API CString {
 public:
  CString() = default;
  CString(const CString& other) = default;
  CString(CString&& other) noexcept = default;
  CString(LPCSTR text);  // NOLINT: converts as the framework's string does
  CString(LPCSTR text, int length);
  CString(char ch, int repeat = 1);
  ~CString();

  CString& operator=(const CString& other) = default;
  CString& operator=(CString&& other) noexcept = default;
  CString& operator=(LPCSTR text);
  CString& operator=(char ch);
  CString& operator+=(const CString& other);
  CString& operator+=(LPCSTR text);
  CString& operator+=(char ch);

  int GetLength() const { return static_cast<int>(text_.size()); }
  BOOL IsEmpty() const { return text_.empty(); }
  void Empty() { text_.clear(); }
  char GetAt(int index) const { return text_.at(static_cast<size_t>(index)); }
  void SetAt(int index, char ch) { text_.at(static_cast<size_t>(index)) = ch; }
  char operator[](int index) const { return GetAt(index); }
  operator LPCSTR() const { return text_.c_str(); }  // NOLINT: as the framework's string
  const std::string& Str() const { return text_; }

  // Room for at least min_length characters and a terminating zero.
  LPSTR GetBuffer(int min_length);
  LPSTR GetBufferSetLength(int length);
  void ReleaseBuffer(int new_length = -1);

  // The string `id` of the current resource module, then of the other
  // resource modules in the chain; FALSE when no module has it.
  BOOL LoadString(UINT id);
  void Format(LPCSTR format, ...);

  int Compare(LPCSTR other) const;
  int CompareNoCase(LPCSTR other) const;
  int Find(char ch, int start = 0) const;
  int Find(LPCSTR sub, int start = 0) const;
  int ReverseFind(char ch) const;
  CString Left(int count) const;
  CString Right(int count) const;
  CString Mid(int first, int count = -1) const;
  void MakeUpper();
  void MakeLower();
  void TrimLeft();
  void TrimRight();
  void Trim() { TrimRight(); TrimLeft(); }

  friend FRAMEWORK_API CString operator+(const CString& a, const CString& b);
  friend FRAMEWORK_API CString operator+(const CString& a, LPCSTR b);
  friend FRAMEWORK_API CString operator+(LPCSTR a, const CString& b);
  friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }
  friend bool operator==(const CString& a, LPCSTR b) { return b && a.text_ == b; }

 private:
  std::string text_;
};
