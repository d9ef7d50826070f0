#include "foundation/suitecommon/shared_block.h"

namespace suitecommon {
namespace {

// Opened on first use and kept open for the life of the process.
HANDLE ClientMutex() {
  static HANDLE mutex = CreateMutex(nullptr, FALSE, "qxClientMutex");
  return mutex;
}

}  // namespace

ClientMutexLock::ClientMutexLock() {
  HANDLE m = ClientMutex();
  if (!m) return;
  DWORD rc = WaitForSingleObject(m, 5000);
  owned_ = rc == WAIT_OBJECT_0 || rc == WAIT_ABANDONED;
}

ClientMutexLock::~ClientMutexLock() {
  if (owned_) ReleaseMutex(ClientMutex());
}

}  // namespace suitecommon
