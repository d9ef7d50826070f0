// Uses up the calling process's file descriptors while it lives, so that
// every open, socket and accept of any thread fails with EMFILE: how tests
// reach what a process out of descriptors does. The soft limit is lowered to
// a little above the highest descriptor in use first, so that filling it stays
// cheap; both are put back at the end.
#pragma once

#include <sys/resource.h>

#include <vector>

namespace lumaro::test {

class DescriptorExhaustion {
 public:
  DescriptorExhaustion();
  ~DescriptorExhaustion();
  DescriptorExhaustion(const DescriptorExhaustion&) = delete;
  DescriptorExhaustion& operator=(const DescriptorExhaustion&) = delete;

  // False when the descriptors could not all be taken (the test cannot go on).
  bool ok() const { return ok_; }
  // Gives the descriptors back before the end of the object's life.
  void Release();

 private:
  rlimit saved_{};
  bool lowered_ = false;
  bool ok_ = false;
  std::vector<int> held_;
};

}  // namespace lumaro::test
