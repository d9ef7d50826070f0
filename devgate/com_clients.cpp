// Clients: registration (which makes sure the manager program runs),
// unregistration, the client count the manager program watches, and the
// client's information record.
#include <cstring>
#include <vector>

#include "devgate/com_client_record.h"
#include "devgate/com_status.h"
#include "devgate/dev_owners.h"
#include "devgate/dev_record.h"
#include "devgate/dev_table.h"
#include "devgate/devgate_utils.h"
#include "devgate/frame_debug_settings.h"
#include "devgate/frame_global_block.h"
#include "devgate/frame_manager_start.h"
#include "devgate/frame_sections.h"
#include "devgate/frame_state.h"
#include "foundation/modelbase/modelbase.h"
#include "foundation/suitecommon/client_list_record.h"
#include "foundation/suitecommon/shared_block.h"
#include "foundation/suitecommon/suitecommon.h"
#include "platform/base/byte_order.h"
#include "platform/blockmem/blockmem.h"
#include "platform/device/chanio.h"
#include "platform/device/mgmtio.h"

namespace devgate {
namespace {

// Changes the client count of all processes by one and tells the manager
// program, with the count before and after and its shutdown delay.
void ChangeClientCount(int delta) {
  GlobalBlock g;
  DWORD before = g.AddToCounter(kGlobalClientCount, delta);
  DWORD after = delta < 0 && before == 0 ? 0 : before + static_cast<DWORD>(delta);
  HWND manager = g.ManagerWindow();
  if (!manager || !IsWindow(manager)) return;
  WPARAM delay = CurrentDebugSettings().wShutdownDelay;
  PostMessage(manager, WM_VDI_USEAGECOUNT, delay, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(before),
                                                                              static_cast<WORD>(after))));
}

// Whether the device table holds the record of `device` (0: none).
const std::uint8_t* DeviceRecordOf(DWORD device) {
  const std::uint8_t* record = DeviceSection();
  if (!record || device == 0 || lumaro::LoadLE32(record + kDeviceNumber) != device) return nullptr;
  return record;
}

// The process that registered a client: bytes 48 to 51 of the client's
// entry in the list "devgate", reserved in the list's format. 0: none
// recorded (nothing says the client's process ended).
constexpr std::size_t kEntryOwner = 48;

std::uint8_t* EntryAt(std::uint8_t* list, std::size_t size, int index) {
  if (index < 0) return nullptr;
  std::size_t at = suitecommon::kListHeaderSize + suitecommon::kListEntrySize * static_cast<std::size_t>(index);
  return at + suitecommon::kListEntrySize <= size ? list + at : nullptr;
}

void RecordOwner(DWORD list, DWORD client) {
  suitecommon::ClientMutexLock lock;
  suitecommon::LockedBlock block(list);
  if (!block.data()) return;
  std::size_t size = lumaro::BlockSize(SharedArea(), list);
  if (std::uint8_t* entry = EntryAt(block.data(), size, FindClientIndex(block.data(), size, client)))
    lumaro::StoreLE32(entry + kEntryOwner, GetCurrentProcessId());
}

// The clients whose registering process has ended (under the client mutex).
std::vector<DWORD> DeadClients(DWORD list) {
  std::vector<DWORD> dead;
  suitecommon::LockedBlock block(list);
  if (!block.data()) return dead;
  std::size_t size = lumaro::BlockSize(SharedArea(), list);
  suitecommon::ClientListRecord clients(block.data(), size);
  for (std::uint16_t i = 0; i < clients.count(); ++i) {
    DWORD pid = lumaro::LoadLE32(EntryAt(block.data(), size, i) + kEntryOwner);
    if (pid && !VdiProcessAlive(pid)) dead.push_back(clients.id(i));
  }
  return dead;
}

}  // namespace

int VdiFreeDeadClients() {
  DWORD list = GlobalBlock().ClientList();
  if (!list) return 0;
  // Under the client mutex throughout, so that two processes that find the
  // same dead client count it off once.
  suitecommon::ClientMutexLock lock;
  std::vector<DWORD> dead = DeadClients(list);
  for (DWORD client : dead) {
    {
      ClientRecord record(client);
      if (!record) continue;
      // Its registration and channel ended with its process on the device;
      // their numbers may already be another's: they are forgotten, never
      // closed.
      lumaro::StoreLE32(record.data() + kClientDevice, 0);
      lumaro::StoreLE32(record.data() + kClientRegistration, 0);
      lumaro::StoreLE32(record.data() + kClientChannel, 0);
      ChangeClientCount(-1);
    }
    RemoveClient(list, client);
    memFreeBlock(SharedArea(), client);
  }
  return static_cast<int>(dead.size());
}

ClientRecord::ClientRecord(VdiClient client)
    : client_(client), data_(client ? static_cast<std::uint8_t*>(memLockBlock(SharedArea(), client)) : nullptr) {}

ClientRecord::~ClientRecord() {
  if (data_) memUnlockBlock(SharedArea(), client_);
}

}  // namespace devgate

extern "C" {

VdiClient vdiRegisterClient(LPCSTR name, DWORD flags) {
  using namespace devgate;
  FollowRoot();
  DWORD port = HIWORD(flags);
  EnsureManagerRunning(port);
  if (!ProcessStarted()) RunProcessStart(port);
  LONG device = GetRegDefaultDevID();
  VdiFreeDeadClients();
  DWORD client = memAllocBlock(SharedArea(), kClientRecordSize);
  if (!client) return 0;
  ChangeClientCount(+1);
  // The default device comes on line where it can (the answer is the
  // client's to ask for with vdiDevReconnect).
  if (VdiFindDevice(device)) VdiEnsureConnected(device);
  AddClientNoBlock(GlobalBlock().ClientList(), client, name ? name : "");
  RecordOwner(GlobalBlock().ClientList(), client);
  ClientRecord record(client);
  if (record) {
    lumaro::StoreLE32(record.data() + kClientDevice, static_cast<DWORD>(device));
    lumaro::StoreLE32(record.data() + kClientRegistration, 0);
    lumaro::StoreLE32(record.data() + kClientChannel, 0);
    VdiSetStatus(record.data() + kClientStatus, 0, 0);
  }
  return client;
}

VdiError vdiUnregisterClient(VdiClient client) {
  using namespace devgate;
  FollowRoot();
  DWORD list = GlobalBlock().ClientList();
  {
    ClientRecord record(client);
    // Only a live client record counts: unregistering a handle twice, or one
    // that is no client, leaves the client count alone.
    if (!record) return 0;
    lumaro::StoreLE32(record.data() + kClientDevice, 0);
    // The registration and the channel are the device's resources: left
    // open, each would hold its slot on the device after the client is gone.
    if (DWORD registration = lumaro::LoadLE32(record.data() + kClientRegistration)) {
      PMLUnRegister(registration & 0xFFFF);
      lumaro::StoreLE32(record.data() + kClientRegistration, 0);
    }
    if (DWORD channel = lumaro::LoadLE32(record.data() + kClientChannel)) {
      MLCCloseChannel(channel & 0xFFFF);
      lumaro::StoreLE32(record.data() + kClientChannel, 0);
    }
    ChangeClientCount(-1);
  }
  RemoveClient(list, client);
  memFreeBlock(SharedArea(), client);
  return 0;
}

VdiError vdiGetClientInfo(VdiClient client, VdiClientInfo* info) {
  using namespace devgate;
  FollowRoot();
  ClientRecord record(client);
  if (!record) return kVdiBadClient;
  if (!info || info->size != kVdiClientInfoSize) return kVdiBadParameter;
  DWORD device = lumaro::LoadLE32(record.data() + kClientDevice);
  info->device = device;
  if (const std::uint8_t* device_record = DeviceRecordOf(device)) {
    std::memcpy(info->device_record, device_record + kDeviceCapabilityBlock, sizeof info->device_record);
    auto* bytes = reinterpret_cast<std::uint8_t*>(info);
    lumaro::StoreLE32(bytes + kVdiClientInfoChannel, lumaro::LoadLE32(record.data() + kClientChannel));
    lumaro::StoreLE32(bytes + kVdiClientInfoRegistration, lumaro::LoadLE32(record.data() + kClientRegistration));
  }
  info->status = ReadStatusRecord(record.data() + kClientStatus);
  return 0;
}

}  // extern "C"
