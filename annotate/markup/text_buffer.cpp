// The owned string buffer of paths and descriptions.
#include "annotate/markup/text_buffer.h"

#include <algorithm>
#include <cstring>

void TextBuffer::Set(const char* text) {
  if (text == nullptr) {
    set_ = false;
    return;
  }
  const std::size_t need = std::strlen(text) + 1;
  if (need > size_) {
    const std::size_t size = std::max(need, kMinimumSize);
    data_ = std::make_unique<char[]>(size);
    size_ = size;
  }
  std::memmove(data_.get(), text, need);  // text may be this buffer itself
  set_ = true;
}
