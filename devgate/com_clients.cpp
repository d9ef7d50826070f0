// Clients: registration (which makes sure the manager program runs),
// unregistration, the client count the manager program watches, and the
// client's information record.
#include <cstring>

#include "devgate/com_client_record.h"
#include "devgate/com_status.h"
#include "devgate/dev_record.h"
#include "devgate/dev_table.h"
#include "devgate/devgate_utils.h"
#include "devgate/frame_debug_settings.h"
#include "devgate/frame_global_block.h"
#include "devgate/frame_manager_start.h"
#include "devgate/frame_sections.h"
#include "devgate/frame_state.h"
#include "foundation/modelbase/modelbase.h"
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

}  // namespace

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
  DWORD client = memAllocBlock(SharedArea(), kClientRecordSize);
  if (!client) return 0;
  ChangeClientCount(+1);
  // The default device comes on line where it can (the answer is the
  // client's to ask for with vdiDevReconnect).
  if (VdiFindDevice(device)) VdiEnsureConnected(device);
  AddClientNoBlock(GlobalBlock().ClientList(), client, name ? name : "");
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
