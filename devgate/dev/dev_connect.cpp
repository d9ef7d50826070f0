// Finding, identifying, connecting and disconnecting the device of the
// record, and the connection step of the entries that need the device.
#include "devgate/dev/dev_connect.h"

#include <cstring>
#include <string>
#include <strings.h>

#include "devgate/dev/dev_counters.h"
#include "devgate/dev/dev_init.h"
#include "devgate/dev/dev_port_test.h"
#include "devgate/dev/dev_record.h"
#include "devgate/dev/dev_table.h"
#include "devgate/dev/dev_watch_objects.h"
#include "devgate/dev/dev_window.h"
#include "devgate/frame/frame_modules.h"
#include "devgate/frame/frame_product_ini.h"
#include "devgate/mlc/mlc_device_id.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"
#include "platform/device/mgmtio.h"

namespace devgate {
namespace {

constexpr WORD kDeviceIdSize = 256;
constexpr WORD kFirstPort = 0;
constexpr WORD kLastPort = 3;
constexpr int kIdentityTextSize = 80;  // 79 characters
constexpr VdiError kMlcNoPort = -513;

// The MFG and MDL fields of the port's device ID; the read's result.
struct DeviceIdentity {
  VdiError read = 0;
  std::string manufacturer;
  std::string model;
  bool complete() const { return read >= 0 && !manufacturer.empty() && !model.empty(); }
};

DeviceIdentity ReadIdentity(WORD port) {
  DeviceIdentity id;
  char text[kDeviceIdSize] = "";
  SHORT fields[kDeviceIdKeyCount + 1] = {};
  id.read = vdiMLCGetDeviceID(port, fields, text, kDeviceIdSize);
  if (id.read < 0) return id;
  auto field = [&](int key) {
    SHORT at = fields[key + 1];
    return at >= 0 && at < static_cast<SHORT>(kDeviceIdSize) ? std::string(text + at) : std::string();
  };
  id.manufacturer = field(kKeyMfg);
  id.model = field(kKeyMdl);
  return id;
}

bool SameText(const char* a, const std::string& b) { return a[0] && strcasecmp(a, b.c_str()) == 0; }

std::string Decimal(long value) { return std::to_string(value); }

// One connection at a time: the initialization pumps the window thread's
// messages (its transfers, its yields), and the reconnect timer, a 1224 or
// a registration of its own reaching the window then must not start a
// second initialization inside the first.
bool& ConnectingFlag() {
  static bool connecting = false;
  return connecting;
}

class ConnectingGuard {
 public:
  ConnectingGuard() { ConnectingFlag() = true; }
  ~ConnectingGuard() { ConnectingFlag() = false; }
  ConnectingGuard(const ConnectingGuard&) = delete;
  ConnectingGuard& operator=(const ConnectingGuard&) = delete;
};

}  // namespace

bool VdiConnecting() { return ConnectingFlag(); }

WORD VdiIdentifyModel(LPCSTR manufacturer, LPCSTR model) {
  if (!manufacturer || !model) return 0;
  const std::string ini = ProductIniOfDevice(0);
  if (ini.empty()) return 0;
  auto read = [&](const char* key, char* out) {
    GetPrivateProfileString("Product Identity", key, "", out, kIdentityTextSize, ini.c_str());
  };
  char mfg[kIdentityTextSize], prod[kIdentityTextSize];
  const std::string m = manufacturer, d = model;
  read("IEEE1284MfgID", mfg);
  read("IEEE1284ProdID", prod);
  bool named = SameText(mfg, m) && SameText(prod, d);
  if (!named) {
    read("IEEE1284MfgAlias", mfg);
    read("IEEE1284ProdAlias", prod);
    named = SameText(mfg, m) && SameText(prod, d);
  }
  if (!named) return 0;
  return static_cast<WORD>(GetPrivateProfileInt("Product Identity", "ModelID", 0, ini.c_str()));
}

VdiError VdiFindActiveDevice(std::uint8_t* record, HWND window) {
  VdiError result = 0;
  for (WORD port = kFirstPort; port <= kLastPort; ++port) {
    DeviceIdentity id = ReadIdentity(port);
    result = id.read;
    if (!id.complete() || VdiIdentifyModel(id.manufacturer.c_str(), id.model.c_str()) == 0) continue;
    const LONG device = static_cast<LONG>(lumaro::LoadLE32(record + kDeviceNumber));
    lumaro::StoreLE16(record + kDevicePort, port);
    SetRegString(kRegDevice, device, "PortID", Decimal(port).c_str());
    SetRegString(kRegPorts, 0, "DefPortID", Decimal(port).c_str());
    SetRegString(kRegPorts, 0, Decimal(port).c_str(), Decimal(device).c_str());
    if (VdiConnecting()) return kVdiOffline;
    ConnectingGuard guard;
    result = VdiInitDevice(device, port, GetModelIDFromStr(id.model.c_str()), window);
    break;
  }
  // No device on the ports is no failure of the start: the channel
  // library's bad port, or an empty device ID where no device answers.
  return result == kMlcNoPort || result == kVdiOffline ? 0 : result;
}

VdiError VdiConnectPort(WORD port, std::uint8_t* record) {
  if (VdiConnecting()) return kVdiOffline;
  ConnectingGuard guard;
  lumaro::StoreLE16(record + kDevicePort, port);
  DeviceIdentity id = ReadIdentity(port);
  if (id.read < 0) return id.read;
  if (!id.complete() || VdiIdentifyModel(id.manufacturer.c_str(), id.model.c_str()) == 0) return kVdiOffline;
  if (lumaro::LoadLE32(record + kDeviceRegistration) != 0) return 0;
  return VdiInitDevice(static_cast<int>(lumaro::LoadLE32(record + kDeviceNumber)), port,
                       lumaro::LoadLE16(record + kDeviceModel), VdiDeviceWindow(record));
}

VdiError VdiReconnectPort(std::uint8_t* record, WORD port) {
  if (VdiConnecting()) return kVdiOffline;
  VdiDisconnect(record);
  return VdiConnectPort(port, record);
}

void VdiDisconnect(std::uint8_t* record) {
  if (DWORD registration = lumaro::LoadLE32(record + kDeviceRegistration)) {
    if (VdiDisableWatchedNotifications(registration) == 0) VdiCountersBlock(registration, record + kDeviceCounters, TRUE);
    PMLUnRegister(registration);
    lumaro::StoreLE32(record + kDeviceRegistration, 0);
    VdiBroadcast(kMaskAll, kMsgDisconnected, reinterpret_cast<ULONG_PTR>(record));
  }
  lumaro::StoreLE32(record + kDeviceInitResult, 0);
  VdiCloseTestChannel(record);
  lumaro::StoreLE32(record + kDeviceConnectionState, 0);
  VdiRenewWindowTitle(record);
}

VdiError VdiEnsureConnected(LONG device) {
  std::uint8_t* record = VdiFindDevice(device);
  if (!record) return kVdiBadDevice;
  if (static_cast<LONG>(lumaro::LoadLE32(record + kDeviceWindowState)) == kWindowRetrying) return kVdiOffline;
  if (VdiIsOnline(device)) return 0;
  // The reconnection runs in the device window's thread, which owns the
  // device's registration; a caller in another process or thread asks it.
  HWND window = VdiDeviceWindow(record);
  if (!window) return kVdiOffline;
  auto answer = static_cast<VdiError>(SendMessage(window, kMsgReconnectPort, lumaro::LoadLE16(record + kDevicePort), 0));
  if (!IsWindow(window)) return kVdiOffline;
  return answer;
}

}  // namespace devgate
