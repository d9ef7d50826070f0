// The named mutex "qxFaxLogMutex" that serialises log work across
// processes. A wait that ends without it (5 s) leaves held() false and the
// caller changes nothing; one abandoned by a holder that died counts as had.
#pragma once

#include "platform/windows.h"

namespace faxflow {

class FaxLogLock {
 public:
  FaxLogLock();
  ~FaxLogLock();
  FaxLogLock(const FaxLogLock&) = delete;
  FaxLogLock& operator=(const FaxLogLock&) = delete;
  bool held() const { return held_; }

 private:
  HANDLE mutex_ = nullptr;
  bool held_ = false;
};

}  // namespace faxflow
