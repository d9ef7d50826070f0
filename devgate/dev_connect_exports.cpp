// The Dev module's client entries: binding a client to a device, asking for
// its reconnection, whether it is on line, cancelling its tasks, and the
// device's clock after the PC's time or regional settings changed.
#include "devgate/com_client_record.h"
#include "devgate/dev_connect.h"
#include "devgate/dev_init.h"
#include "devgate/dev_owners.h"
#include "devgate/dev_record.h"
#include "devgate/dev_table.h"
#include "devgate/dev_watch_objects.h"
#include "devgate/devgate_utils.h"
#include "devgate/frame_debug_settings.h"
#include "devgate/frame_state.h"
#include "foundation/modelbase/modelbase.h"
#include "foundation/objbus/objbus.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

LONG ClientDevice(const ClientRecord& record) { return static_cast<LONG>(lumaro::LoadLE32(record.data() + kClientDevice)); }

struct ModelSearch {
  WORD model;
  int registered = 0;
  LONG match = 0;
};

BOOL CountModel(HKEY, LONG device, WORD model, WORD, LPCSTR, WORD, LONG, LPCSTR, LPARAM user) {
  auto* search = reinterpret_cast<ModelSearch*>(user);
  ++search->registered;
  if (model == search->model) search->match = device;
  return TRUE;
}

}  // namespace
}  // namespace devgate

extern "C" {

VdiError vdiDevConnectDevID(VdiClient client, LONG device) {
  using namespace devgate;
  FollowRoot();
  if (device == 0) device = GetRegDefaultDevID();
  {
    ClientRecord record(client);
    if (!record) return kVdiBadClient;
    if (ClientDevice(record) == device) return 0;
  }
  if (!VdiFindDevice(device)) return kVdiBadDevice;
  // The client's registration and channel belong to the device it leaves.
  vdiPMLUnRegister(client);
  vdiMLCCloseChannel(client);
  {
    ClientRecord record(client);
    if (!record) return kVdiBadClient;
    lumaro::StoreLE32(record.data() + kClientDevice, static_cast<DWORD>(device));
  }
  return VdiEnsureConnected(device);
}

VdiError vdiDevConnectDefault(VdiClient client) { return vdiDevConnectDevID(client, 0); }

VdiError vdiDevConnectPortID(VdiClient client, WORD port) {
  LONG device = RegPortIDToDeviceID(port);
  if (device == 0) return devgate::kVdiNoPortRegistered;
  return vdiDevConnectDevID(client, device);
}

VdiError vdiDevConnectModelID(VdiClient client, WORD model, BOOL any) {
  using namespace devgate;
  FollowRoot();
  ModelSearch search{model};
  EnumRegDevIDs(CountModel, reinterpret_cast<LPARAM>(&search));
  if (search.registered == 0 || (search.registered > 1 && !any)) return kVdiNoModelInstalled;
  return search.match ? vdiDevConnectDevID(client, search.match) : 0;
}

VdiError vdiDevReconnect(VdiClient client) {
  using namespace devgate;
  FollowRoot();
  LONG device;
  {
    ClientRecord record(client);
    if (!record) return kVdiBadClient;
    device = ClientDevice(record);
  }
  return VdiEnsureConnected(device);
}

int vdiDevOnline(VdiClient client) {
  using namespace devgate;
  FollowRoot();
  ClientRecord record(client);
  if (!record) return 0;
  // Not while the device is being initialized: a transfer started then
  // would lose its job to the initialization's own.
  const LONG device = ClientDevice(record);
  return VdiIsOnline(device) && !VdiInitializingForOthers(device) ? 1 : 0;
}

VdiError vdiDevCancelTasks(LONG device, WORD tasks) {
  using namespace devgate;
  FollowRoot();
  const std::uint8_t* record = VdiFindDevice(device);
  if (!record || tasks == 0) return kVdiBadDevice;
  ObjRegistration object = ObjRegisterObject("CancelActiveTasks", lumaro::LoadLE32(record + kDeviceNumber));
  if (!object) return kVdiBadDevice;
  // A pulse: the watchers see the bits, then the object at rest again.
  ObjSetValueInt(object, tasks, nullptr);
  ObjSetValueInt(object, 0, nullptr);
  ObjUnregisterObject(object);
  return 0;
}

VdiError vdiDevDateTimeChange(LONG time) {
  using namespace devgate;
  FollowRoot();
  if (CurrentDebugSettings().bNoTimeUpdate) return 0;
  InitIntlDateTime(ResourceModule(), kIntlNamesBase);
  std::uint8_t* record = VdiFindDevice(0);
  if (!record) return 0;
  // A device without a registration is initialized through the device
  // window's connection, which first checks that the port's device is
  // the installed one: a time change while it is unplugged shows nothing.
  VdiError result = 0;
  if (lumaro::LoadLE32(record + kDeviceRegistration) == 0)
    result = VdiEnsureConnected(static_cast<LONG>(lumaro::LoadLE32(record + kDeviceNumber)));
  VdiError clock = VdiSetDeviceClock(record, static_cast<DWORD>(time));
  return result < 0 ? result : clock;
}

}  // extern "C"
