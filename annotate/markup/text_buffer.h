// An owned, zero-terminated copy of a string (a path, a description) kept in
// a buffer of at least 256 bytes, replaced by a larger one only when a string
// does not fit, so that paths edited in place by callers have room.
#pragma once

#include <cstddef>
#include <memory>

#include "annotate/markup/markup_export.h"

class MARKUP_API TextBuffer {
 public:
  static constexpr std::size_t kMinimumSize = 256;

  TextBuffer() = default;
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;

  // Keeps a copy of `text`; null clears it.
  void Set(const char* text);
  // The string, or null when none was set.
  char* Get() const { return set_ ? data_.get() : nullptr; }
  std::size_t capacity() const { return size_; }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  bool set_ = false;
};
