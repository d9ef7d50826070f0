#include "scan/scanport/scan_client_record.h"

#include "platform/blockmem/blockmem.h"
#include "scan/scanport/scanport_state.h"

namespace scanport {

LockedClient::LockedClient(ScanClientHandle handle) : handle_(handle) {
  if (!handle || !Started()) return;
  // A block of another size is no client record: writing a record into it
  // would run past its end.
  if (lumaro::BlockSize(SharedArea(), handle) != sizeof(ScanClient)) return;
  record_ = static_cast<ScanClient*>(memLockBlock(SharedArea(), handle));
}

LockedClient::~LockedClient() {
  if (record_) memUnlockBlock(SharedArea(), handle_);
}

}  // namespace scanport
