#include "devgate/dev/dev_table.h"

#include <cstring>

#include "devgate/com/com_status.h"
#include "devgate/dev/dev_capabilities.h"
#include "devgate/dev/dev_new_devices.h"
#include "devgate/dev/dev_record.h"
#include "devgate/frame/frame_debug_settings.h"
#include "devgate/frame/frame_sections.h"
#include "devgate/frame/frame_state.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

struct Slot {
  LONG device = 0;
  bool loaded = false;
};

Slot& TheSlot() {
  static Slot slot;
  return slot;
}

void CopyText(std::uint8_t* record, std::size_t offset, std::size_t size, LPCSTR text) {
  char* out = reinterpret_cast<char*>(record + offset);
  std::memset(out, 0, size);
  if (text) std::strncpy(out, text, size - 1);
}

// The registry's first device: the record is set up from it when the
// record is fresh or serves another device. Refilling a record its
// processes keep (window, registration, connection) would take the device
// off line under them.
BOOL SetUpFirst(HKEY, LONG device, WORD model, WORD port, LPCSTR model_string, WORD derivative, LONG country,
                LPCSTR firmware, LPARAM) {
  std::uint8_t* record = DeviceSection();
  if (!record) return FALSE;
  TheSlot().device = device;
  if (lumaro::LoadLE32(record + kDeviceNumber) != static_cast<DWORD>(device)) {
    std::memset(record, 0, kDeviceRecordSize);
    lumaro::StoreLE32(record + kDeviceNumber, static_cast<DWORD>(device));
    VdiSetupDeviceRecord(record, device, model, port, model_string, derivative, country, firmware);
  }
  return FALSE;  // further devices are skipped: the table has one slot
}

}  // namespace

std::uint8_t* VdiFindDevice(LONG device) {
  std::uint8_t* record = DeviceSection();
  if (!record) return nullptr;
  if (device == 0) device = GetRegDefaultDevID();
  DWORD held = lumaro::LoadLE32(record + kDeviceNumber);
  if (device == 0 || held != static_cast<DWORD>(device)) return nullptr;
  if (TheSlot().device == 0) TheSlot().device = device;
  return record;
}

std::uint8_t* VdiFindDeviceByPort(WORD port) {
  std::uint8_t* record = DeviceSection();
  if (!record || lumaro::LoadLE32(record + kDeviceNumber) == 0) return nullptr;
  return lumaro::LoadLE16(record + kDevicePort) == port ? record : nullptr;
}

WORD VdiDevicePort(LONG device) {
  const std::uint8_t* record = VdiFindDevice(device);
  return record ? lumaro::LoadLE16(record + kDevicePort) : 0;
}

BOOL VdiIsOnline(LONG device) {
  const std::uint8_t* record = VdiFindDevice(device);
  return record && lumaro::LoadLE32(record + kDeviceConnectionState) != 0;
}

void VdiLoadDeviceTable() {
  Slot& slot = TheSlot();
  if (slot.loaded) return;
  slot.loaded = true;
  VdiRegisterNewDevices();
  EnumRegDevIDs(SetUpFirst, 0);
}

void VdiForgetDeviceTable() { TheSlot() = Slot{}; }

void VdiSetupDeviceRecord(std::uint8_t* record, LONG device, WORD model, WORD port, LPCSTR model_string,
                          WORD derivative, LONG country, LPCSTR firmware) {
  WORD override_derivative = CurrentDebugSettings().wDerivative;
  lumaro::StoreLE16(record + kDeviceModel, model);
  lumaro::StoreLE16(record + kDevicePort, port);
  lumaro::StoreLE16(record + kDeviceDerivative, override_derivative ? override_derivative : derivative);
  CopyText(record, kDeviceModelString, kDeviceModelStringSize, model_string);
  CopyText(record, kDeviceFirmwareRevision, kDeviceFirmwareRevisionSize, firmware);
  char path[kDeviceCachePathSize] = "";
  GetRegString(kRegDevice, device, "DevIniFile", path, sizeof path);
  CopyText(record, kDeviceCachePath, kDeviceCachePathSize, path);
  VdiSetStatus(record + kDeviceStatus, 0, 0);
  VdiReadCustomizations(record);
  // The capabilities of the derivative as registered, not as the debug setting replaces it.
  VdiReadCapabilities(record, derivative, country);
  lumaro::StoreLE32(record + kDeviceConnectionState, 0);
}

}  // namespace devgate

extern "C" int vdiIsDeviceInitialized(WORD port) {
  using namespace devgate;
  FollowRoot();
  const std::uint8_t* record = VdiFindDeviceByPort(port);
  if (!record) return kVdiBadPortId;
  return static_cast<LONG>(lumaro::LoadLE32(record + kDeviceInitResult));
}
