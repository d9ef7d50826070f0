// Cross-reference numbers, unique across the persons and groups of a device
// and across processes: the next one is kept in the product INI and taken
// under the device's shared lock "QXLABP.CrossReferenceNumber".
#pragma once

#include <cstdint>
#include <string>

#include "platform/windows.h"

namespace dialcard {

class CrossRefAllocator {
 public:
  CrossRefAllocator(DWORD device, std::string ini_path);
  ~CrossRefAllocator();
  CrossRefAllocator(const CrossRefAllocator&) = delete;
  CrossRefAllocator& operator=(const CrossRefAllocator&) = delete;

  // A number never handed out before (501 first), or 0 when none could be
  // taken: no registration, the lock not had within its bound, or the
  // numbers used up.
  std::uint32_t Next();
  // Makes the stored next number greater than highest.
  void Raise(std::uint32_t highest);

 private:
  bool Lock();
  void TesterNotice(const char* what, int result) const;

  DWORD registration_ = 0;
  std::string ini_path_;
};

}  // namespace dialcard
