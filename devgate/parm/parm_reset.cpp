// The reset of the device's settings by flag bits, and the configuration
// reset it runs.
#include <cstdio>

#include "devgate/dev/dev_commands.h"
#include "devgate/dev/dev_config_sync.h"
#include "devgate/dev/dev_counters.h"
#include "devgate/dev/dev_init_boxes.h"
#include "devgate/dev/dev_capabilities.h"
#include "devgate/dev/dev_parameters.h"
#include "devgate/dev/dev_progress.h"
#include "devgate/dev/dev_record.h"
#include "devgate/dev/dev_table.h"
#include "devgate/frame/frame_state.h"
#include "devgate/parm/parm_cache.h"
#include "devgate/parm/parm_transfers.h"
#include "devgate/pml/pml_access.h"
#include "devsupport/usagecount/usagecount.h"
#include "platform/base/byte_order.h"
#include "platform/device/mgmtio.h"

namespace devgate {
namespace {

constexpr UINT kResetRegistrationMessage = 1135;
constexpr UINT kResetProgressCaption = 9784;
constexpr WORD kResetProgressStyle = 9950;
constexpr std::size_t kCountersCountry = kDeviceCounters + 6;

enum ResetBit : DWORD {
  kResetConfig = 0x01,
  kResetConfigFull = 0x02,
  kResetSpeedDials = 0x04,
  kResetBlocking = 0x08,
  kResetObject69 = 0x10,
  kResetCounters = 0x20,
  kResetFaxLog = 0x40,
  kResetFaxLogTransmissions = 0x80,
  kResetObjects31And32 = 0x100,
  kResetObject154 = 0x200,
};

void ClearString(DWORD registration, DWORD index) {
  char empty[1] = "";
  PmlSetString(registration, index, empty);
}

void Send(WORD port, const char* command) {
  char reply[41];
  VdiSendDeviceCommand(port, command, reply, 40);
}

// A configuration status of 0 makes the synchronization send the defaults
// of the country; a full reset writes them one by one.
VdiError SyncConfigurationForReset(std::uint8_t* record, BOOL full) {
  return VdiSyncConfig(record, DeviceRegistration(record), 0, full);
}

}  // namespace

VdiError VdiResetConfiguration(LONG device, BOOL full) {
  std::uint8_t* record = VdiFindDevice(device);
  if (!record) return 0;
  WORD port = lumaro::LoadLE16(record + kDevicePort);
  VdiError result;
  VdiShowProgress(record, kResetProgressCaption, 0, kResetProgressStyle);
  if (lumaro::LoadLE32(record + kCapFaxOutOfBox)) {
    char command[32], reply[41];
    std::snprintf(command, sizeof command, "cfg.rst_dflt %d;", lumaro::LoadLE16(record + kCountersCountry));
    result = VdiSendDeviceCommand(port, command, reply, 40);
    if (result >= 0) {
      std::snprintf(command, sizeof command, "cfg.rst_cnfg %d;", full ? 7 : 6);
      result = VdiSendDeviceCommand(port, command, reply, 40);
    }
  } else {
    lumaro::StoreLE16(record + kCountersCountry, 0);
    result = SyncConfigurationForReset(record, full);
    if (result >= 0) VdiCountersBlock(DeviceRegistration(record), record + kDeviceCounters, TRUE);
  }
  if (result == kVdiNoSystemFile) MissingSystemFileBox(record);
  VdiCloseProgress(record);
  return result;
}

}  // namespace devgate

extern "C" VdiError vdiParmReset(VdiClient client, DWORD flags) {
  using namespace devgate;
  FollowRoot();
  ParmTarget target;
  VdiError rc = ParmClientTarget(client, target);
  if (rc == kVdiBadClient) return rc;
  if (rc != 0) return 0;  // without a cache file nothing is done
  const char* file = target.file.c_str();
  if (flags & kResetBlocking) {
    WritePrivateProfileString("Fax Blocking", nullptr, nullptr, file);
    StampSection(file, "Fax Blocking");
    RequestParmDownload();
  }
  std::uint8_t* record = target.record;
  if (record) {
    WORD port = lumaro::LoadLE16(record + kDevicePort);
    DWORD registration = 0;
    if (PMLRegister(port, HWND::FromValue(lumaro::LoadLE32(record + kDeviceWindow)), kResetRegistrationMessage, 0,
                    &registration) == 0) {
      if (flags & kResetObjects31And32) {
        ClearString(registration, 31);
        ClearString(registration, 32);
      }
      if (flags & kResetObject154) ClearString(registration, 154);
      if (flags & kResetObject69) ClearString(registration, 69);
      if (flags & kResetSpeedDials) {
        ClearString(registration, 41);
        WritePrivateProfileString("Speed Dials", nullptr, nullptr, file);
        StampSection(file, "Speed Dials");
        RequestParmDownload();
      }
      PMLUnRegister(registration);
    }
    if (flags & kResetCounters) {
      Send(port, "cfg.clr_bloc 6;");
      DWORD device_registration = DeviceRegistration(record);
      ResetPCCounters(device_registration);
      VdiCountersBlock(device_registration, record + kDeviceCounters, FALSE);
    }
    if (flags & kResetFaxLog) Send(port, "faxlog.reset;");
    if (flags & kResetFaxLogTransmissions) Send(port, "faxlog.resettr;");
  }
  if (flags & (kResetConfig | kResetConfigFull)) return VdiResetConfiguration(target.device, (flags & kResetConfigFull) != 0);
  return 0;
}
