#include "foundation/suitecommon/shared_block.h"
#include "foundation/suitecommon/suitecommon.h"

namespace suitecommon {
namespace {

// Opened on first use and kept open while the carrier is attached.
HANDLE client_mutex;

HANDLE ClientMutex() {
  if (!client_mutex) client_mutex = CreateMutex(nullptr, FALSE, "qxClientMutex");
  return client_mutex;
}

}  // namespace

void CloseMutexOfCarrier() {
  if (client_mutex) CloseHandle(client_mutex);
  client_mutex = nullptr;
}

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
