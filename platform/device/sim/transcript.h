// The transcript of what the PC did to the device, one event a line, in the
// file "transcript.log" of the device folder; tests read it (README.md has
// the line formats).
#pragma once

#include <cstdio>
#include <string>

namespace lumaro::device::sim {

class Transcript {
 public:
  explicit Transcript(const std::string& path);
  ~Transcript();
  Transcript(const Transcript&) = delete;
  Transcript& operator=(const Transcript&) = delete;

  // Writes "<number> <line>" and flushes it, so readers see whole lines.
  void Add(const std::string& line);

 private:
  std::FILE* file_;
  unsigned long count_ = 0;
};

}  // namespace lumaro::device::sim
