/*
 * Appends numbered event lines to a log file, counting on from the lines already there. If the
 * file cannot be opened, Add does nothing.
 */
#include "platform/device/sim/transcript.h"

#include <fcntl.h>
#include <unistd.h>

namespace lumaro::device::sim {

Transcript::Transcript(const std::string& path) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  file_ = fd >= 0 ? fdopen(fd, "a") : nullptr;
  // When fdopen fails the descriptor is still ours to close.
  if (!file_ && fd >= 0) close(fd);
  // Go on from the lines an earlier run of the device wrote.
  if (std::FILE* in = std::fopen(path.c_str(), "r")) {
    for (int c; (c = std::fgetc(in)) != EOF;)
      if (c == '\n') ++count_;
    std::fclose(in);
  }
}

Transcript::~Transcript() {
  if (file_) std::fclose(file_);
}

void Transcript::Add(const std::string& line) {
  if (!file_) return;
  std::fprintf(file_, "%lu %s\n", ++count_, line.c_str());
  std::fflush(file_);
}

}  // namespace lumaro::device::sim
