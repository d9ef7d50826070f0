/*
 * Gathers text under a lock between flushes; take_posted_ lets one posted message serve every
 * Append made before the next Take.
 */
#include "apps/devwatch/log_text_buffer.h"

namespace devwatch {

bool LogTextBuffer::Append(const std::string& text, bool line_end) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  std::string piece = line_end ? text + "\r\n" : text;
  // text_ never exceeds kCapacity - 1 bytes, so this cannot wrap below zero.
  std::size_t room = kCapacity - 1 - text_.size();
  text_ += piece.substr(0, room);
  bool first = !take_posted_;
  take_posted_ = true;
  return first;
}

std::string LogTextBuffer::Take() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  std::string out;
  out.swap(text_);
  take_posted_ = false;
  return out;
}

}  // namespace devwatch
