// Diagnostic text waiting for the log window: texts arrive from the library
// at any time, also while a modal loop runs, and are moved into the log
// window in one piece by a posted message (1324).
#pragma once

#include <cstddef>
#include <mutex>
#include <string>

namespace devwatch {

class LogTextBuffer {
 public:
  static constexpr std::size_t kCapacity = 10240;  // bytes, with a terminating zero

  // Appends `text` and, with `line_end`, a line break, cut to what fits.
  // True for the first text since the buffer was last taken: the caller
  // posts the message that takes it.
  bool Append(const std::string& text, bool line_end);
  // The text, and the buffer is empty again.
  std::string Take();

 private:
  std::recursive_mutex lock_;
  std::string text_;
  bool take_posted_ = false;
};

}  // namespace devwatch
