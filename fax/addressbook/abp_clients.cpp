// Client registration: records in the shared area, the shared client list.
#include "fax/addressbook/abp_clients.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "devgate/devgate.h"
#include "fax/addressbook/dialcard.h"
#include "fax/addressbook/dialcard_module.h"
#include "foundation/suitecommon/shared_block.h"
#include "foundation/suitecommon/suitecommon.h"
#include "platform/base/byte_order.h"
#include "platform/blockmem/blockmem.h"

namespace dialcard {
namespace {

constexpr DWORD kAreaSize = 0x10000;
constexpr DWORD kAreaFlags = 0xC10002;
constexpr char kAreaName[] = "QXLABP";
constexpr char kAreaSuffix[] = "CLIENTLIST";
constexpr char kListName[] = "QXLABP";
constexpr DWORD kVdiFlags = 4;
// Where the list's handle is kept for every process of the area: a small
// named section, made and filled under the client mutex.
constexpr char kAnchorName[] = "dialcard.QXLABP.ClientListAnchor";
constexpr DWORD kAnchorSize = 4;

struct ClientState {
  DWORD area = 0;
  ClientList list = 0;
  HANDLE anchor = nullptr;
  std::uint8_t* anchor_view = nullptr;
};

ClientState& State() {
  static ClientState state;  // lives as long as the library is attached
  return state;
}

struct FindClient {
  DWORD id;
  bool found;
};

BOOL MatchClient(DWORD id, LPCSTR, LPARAM user) {
  auto* find = reinterpret_cast<FindClient*>(user);
  if (id != find->id) return TRUE;
  find->found = true;
  return FALSE;
}

}  // namespace

bool AttachClients() {
  ClientState& s = State();
  char name[64];
  std::snprintf(name, sizeof name, "%s%s", kAreaName, kAreaSuffix);
  s.area = memCreateSharedArea(kAreaSize, name, kAreaFlags, nullptr);
  if (!s.area) return false;
  SetCommonCarrier(OwnModule(), s.area);
  suitecommon::ClientMutexLock lock;
  s.anchor = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kAnchorSize, kAnchorName);
  if (!s.anchor) return false;
  s.anchor_view = static_cast<std::uint8_t*>(MapViewOfFile(s.anchor, FILE_MAP_ALL_ACCESS, 0, 0, kAnchorSize));
  if (!s.anchor_view) return false;
  DWORD list = lumaro::LoadLE32(s.anchor_view);
  if (list && memLockBlock(s.area, list)) {
    memUnlockBlock(s.area, list);
  } else {
    list = NewClientList(kListName);
    lumaro::StoreLE32(s.anchor_view, list);
  }
  s.list = list;
  return list != 0;
}

void DetachClients() {
  ClientState& s = State();
  if (s.anchor_view) UnmapViewOfFile(s.anchor_view);
  if (s.anchor) CloseHandle(s.anchor);
  ReleaseCommonCarrier();
  if (s.area) memReleaseSharedArea(s.area);
  s = ClientState{};
}

DWORD ClientArea() { return State().area; }
DWORD ClientListHandle() { return State().list; }

bool IsClient(DWORD client) {
  ClientState& s = State();
  if (!client || !s.list) return false;
  FindClient find{client, false};
  EnumClients(s.list, MatchClient, reinterpret_cast<LPARAM>(&find));
  if (!find.found) return false;
  auto* bytes = static_cast<std::uint8_t*>(memLockBlock(s.area, client));
  if (!bytes) return false;
  bool sized = lumaro::LoadLE32(bytes + kClientSizeAt) == kClientRecordSize;
  memUnlockBlock(s.area, client);
  return sized;
}

DWORD ClientDeviceHandle(DWORD client) {
  ClientState& s = State();
  auto* bytes = static_cast<std::uint8_t*>(memLockBlock(s.area, client));
  if (!bytes) return 0;
  DWORD vdi = lumaro::LoadLE32(bytes + kClientVdiAt);
  memUnlockBlock(s.area, client);
  return vdi;
}

}  // namespace dialcard

extern "C" DWORD abpRegisterClient(LPCSTR name) {
  using namespace dialcard;
  ResourceScope resources;
  ClientState& s = State();
  if (!s.area || !s.list) return 0;
  DWORD block = memAllocBlock(s.area, kClientRecordSize);
  if (!block) return 0;
  if (AddClient(s.list, block, kListName, 0) < 0) {
    memFreeBlock(s.area, block);
    return 0;
  }
  auto* bytes = static_cast<std::uint8_t*>(memLockBlock(s.area, block));
  VdiClient vdi = 0;
  if (bytes) {
    lumaro::StoreLE32(bytes + kClientSizeAt, kClientRecordSize);
    std::memset(bytes + kClientNameAt, 0, kClientNameSize);
    if (name) std::memcpy(bytes + kClientNameAt, name, std::min(std::strlen(name), kClientNameSize));
    vdi = vdiRegisterClient(kListName, kVdiFlags);
    lumaro::StoreLE32(bytes + kClientVdiAt, vdi);
    memUnlockBlock(s.area, block);
  }
  if (!vdi) {
    RemoveClient(s.list, block);
    memFreeBlock(s.area, block);
    return 0;
  }
  return block;
}

extern "C" LONG abpUnregisterClient(DWORD client) {
  using namespace dialcard;
  ResourceScope resources;
  ClientState& s = State();
  if (!IsClient(client)) return kAbpBadArgument;
  if (auto* bytes = static_cast<std::uint8_t*>(memLockBlock(s.area, client))) {
    vdiUnregisterClient(lumaro::LoadLE32(bytes + kClientVdiAt));
    memUnlockBlock(s.area, client);
    RemoveClient(s.list, client);
  }
  memFreeBlock(s.area, client);
  return kAbpOk;
}
