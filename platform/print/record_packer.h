// Packs spooler records and what they point to into a caller's buffer, as the
// spooler's Get and Enum calls do: the records first, then the strings (and
// other blocks) they point to, so one size answers for the whole answer.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

#include "platform/base/wintypes.h"
#include "platform/print/wide_text.h"

namespace lumaro::print {

class Packer {
 public:
  Packer(LPBYTE buffer, DWORD size, std::size_t recordBytes) : buffer_(buffer), size_(size), used_(recordBytes) {}
  LPWSTR Put(const std::string& text) { return Put(Widen(text)); }
  LPWSTR Put(const std::u16string& wide) {
    return static_cast<LPWSTR>(PutBytes(wide.c_str(), (wide.size() + 1) * sizeof(char16_t), 2));
  }
  // A block of bytes at `alignment`; null (but counted) when it does not fit.
  void* PutBytes(const void* bytes, std::size_t count, std::size_t alignment) {
    std::size_t at = (used_ + alignment - 1) / alignment * alignment;
    used_ = at + count;
    if (buffer_ == nullptr || used_ > size_) return nullptr;
    std::memcpy(buffer_ + at, bytes, count);
    return buffer_ + at;
  }
  DWORD Used() const { return static_cast<DWORD>(used_); }
  bool Fits() const { return buffer_ != nullptr && used_ <= size_; }

 private:
  LPBYTE buffer_;
  DWORD size_;
  std::size_t used_;
};

}  // namespace lumaro::print
