/*
 * Finds the highest open descriptor, lowers the soft limit to just above it and opens /dev/null
 * until open fails. The constructor does all of this, and Release undoes it in reverse, also on
 * destruction.
 */
#include "platform/testing/descriptor_exhaustion.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace lumaro::test {
namespace {

// The highest descriptor open in the process, or -1.
int HighestDescriptor() {
  int highest = -1;
  DIR* d = opendir("/proc/self/fd");
  if (!d) return -1;
  while (dirent* e = readdir(d)) {
    char* end;
    long fd = std::strtol(e->d_name, &end, 10);
    if (*end == '\0' && end != e->d_name) highest = std::max(highest, static_cast<int>(fd));
  }
  closedir(d);
  return highest;
}

}  // namespace

DescriptorExhaustion::DescriptorExhaustion() {
  if (getrlimit(RLIMIT_NOFILE, &saved_) != 0) return;
  int highest = HighestDescriptor();
  if (highest < 0) return;
  rlimit lowered = saved_;
  // With 5 as the highest descriptor the limit becomes 21, so numbers up to 20 can still be
  // opened; min keeps a lower existing limit.
  lowered.rlim_cur = std::min<rlim_t>(saved_.rlim_cur, static_cast<rlim_t>(highest) + 16);
  if (setrlimit(RLIMIT_NOFILE, &lowered) != 0) return;
  lowered_ = true;
  for (;;) {
    int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      // Any other error means something else stopped the filling.
      ok_ = errno == EMFILE;
      break;
    }
    held_.push_back(fd);
  }
}

void DescriptorExhaustion::Release() {
  for (int fd : held_) close(fd);
  held_.clear();
  if (lowered_) setrlimit(RLIMIT_NOFILE, &saved_);
  lowered_ = false;
}

DescriptorExhaustion::~DescriptorExhaustion() { Release(); }

}  // namespace lumaro::test
