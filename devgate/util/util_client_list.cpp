// The library's own client list and blocks of its shared area.
#include <cstring>
#include <string>

#include "devgate/devgate_utils.h"
#include "devgate/frame/frame_state.h"
#include "foundation/suitecommon/client_list_record.h"
#include "foundation/suitecommon/shared_block.h"
#include "platform/blockmem/blockmem.h"

extern "C" {

SHORT AddClientNoBlock(ClientList list, DWORD id, LPCSTR name) {
  devgate::FollowRoot();
  return AddClient(list, id, name, 0);
}

DWORD AllocSharedAreaBlock(WORD size) {
  devgate::FollowRoot();
  return memAllocBlock(devgate::SharedArea(), size);
}

void FreeSharedAreaBlock(DWORD block) {
  devgate::FollowRoot();
  memFreeBlock(devgate::SharedArea(), block);
}

int GetClientName(ClientList list, DWORD id, LPSTR buffer, WORD size) {
  if (!buffer || size == 0) return 0;
  buffer[0] = '\0';
  devgate::FollowRoot();
  suitecommon::ClientMutexLock lock;
  suitecommon::LockedBlock block(list);
  if (!block.data()) return 0;
  std::size_t bytes = lumaro::BlockSize(devgate::SharedArea(), list);
  int index = FindClientIndex(block.data(), bytes, id);
  if (index < 0) return 0;
  std::string name = suitecommon::ClientListRecord(block.data(), bytes).entry_name(static_cast<std::size_t>(index));
  std::size_t n = std::min<std::size_t>(name.size(), size - 1u);
  std::memcpy(buffer, name.data(), n);
  buffer[n] = '\0';
  return 0;
}

int CallClientYield(ClientList list, DWORD id) {
  devgate::FollowRoot();
  {
    suitecommon::ClientMutexLock lock;
    suitecommon::LockedBlock block(list);
    if (block.data()) FindClientIndex(block.data(), lumaro::BlockSize(devgate::SharedArea(), list), id);
  }
  PumpMessages();
  return 0;
}

}  // extern "C"
