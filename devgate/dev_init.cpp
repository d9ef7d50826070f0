// The initialization sequence of a connected device: the checks, the
// registration, the waits, the personalization, the device ID and clock,
// the caches and scan maps, then the watched objects and "connected".
#include "devgate/dev_init.h"

#include <cstdio>
#include <cstring>

#include "devgate/com_services.h"
#include "devgate/dev_capabilities.h"
#include "devgate/dev_commands.h"
#include "devgate/dev_config_sync.h"
#include "devgate/dev_counters.h"
#include "devgate/dev_init_boxes.h"
#include "devgate/dev_owners.h"
#include "devgate/dev_parameters.h"
#include "devgate/dev_port_test.h"
#include "devgate/dev_progress.h"
#include "devgate/dev_record.h"
#include "devgate/dev_table.h"
#include "devgate/devgate_utils.h"
#include "devgate/frame_debug_settings.h"
#include "devgate/frame_global_block.h"
#include "devgate/frame_modules.h"
#include "devgate/mlc_device_id.h"
#include "devgate/parm_lists.h"
#include "devgate/parm_transfers.h"
#include "devgate/pml_access.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"
#include "platform/device/chanio.h"
#include "platform/device/mgmtio.h"

namespace devgate {
namespace {

constexpr UINT kProgressCaption = 9784;
constexpr WORD kProgressStyle = 9950;
constexpr DWORD kProgressShowDelay = 8000;
constexpr UINT kNotifyMessage = 1135;
constexpr UINT kCountryCaption = 9780, kCountryText = 9781;
constexpr WORD kCountryHelp = 10066;
constexpr DWORD kProductCodeObject = 170;
constexpr DWORD kCountryObject = 40;
constexpr LONG kDefaultCountry = 15;
constexpr DWORD kFirmwareObject = 2;
constexpr DWORD kConfigFlagsObject = 21;
constexpr DWORD kUploadConfigBit = 0x01;
constexpr std::size_t kProductCodeSize = 10;
constexpr std::size_t kAssertionSize = 50;
constexpr int kDeviceIdSize = 256;

// [Product Customizations] "DisableMfgOff" of the product information file.
bool DisableMfgOff() {
  char ini[MAX_PATH] = "";
  if (!ProductInfoFile(ini, sizeof ini)) return false;
  return GetPrivateProfileInt("Product Customizations", "DisableMfgOff", 0, ini) != 0;
}

// The device's configuration uploaded into [Cfg Parms] of its cache file.
void UploadConfigToCache(std::uint8_t* record, LONG device) {
  const char* cache = DeviceCachePath(record);
  HGLOBAL fetched = nullptr;
  if (!cache || !cache[0] || ParmUploadSync(device, kXferCfgGet, 0, &fetched) < 0 || !fetched) return;
  ParmWriteList(static_cast<const ParmListHeader*>(GlobalLock(fetched)), "Cfg Parms", cache);
  GlobalUnlock(fetched);
  GlobalFree(fetched);
}

VdiInitWindowSteps& WindowSteps() {
  static VdiInitWindowSteps steps;
  return steps;
}

void SetLong(std::uint8_t* record, std::size_t at, LONG value) {
  lumaro::StoreLE32(record + at, static_cast<DWORD>(value));
}

void SetText(std::uint8_t* record, std::size_t at, std::size_t size, const char* text) {
  char* out = reinterpret_cast<char*>(record + at);
  std::memset(out, 0, size);
  if (text) std::strncpy(out, text, size - 1);
}

void ReadProductCode(std::uint8_t* record, DWORD registration) {
  char code[kProductCodeSize + 1] = "";
  if (lumaro::LoadLE16(record + kDeviceDerivative) != 0 ||
      PmlGetString(registration, kProductCodeObject, code, sizeof code) < 0)
    code[0] = 0;
  SetText(record, kDeviceProductCode, kProductCodeSize, code);
}

LONG ReadCountry(std::uint8_t* record, DWORD registration) {
  DWORD value = 0;
  LONG country = PmlGetInt(registration, kCountryObject, &value) >= 0 ? static_cast<LONG>(value) : kDefaultCountry;
  if (country == 0 || country == 100 || country == 101) {
    char text[512];
    std::snprintf(text, sizeof text, InitString(kCountryText).c_str(), static_cast<int>(country));
    InitBoxOnce(record, kShownCountry, kCountryCaption, text, kCountryHelp, kVdiBoxOk, kVdiBoxError);
  }
  lumaro::StoreLE16(record + kDeviceCountryCode, static_cast<WORD>(country));
  return country;
}

// The registry's device key read into the record again; the country stays
// the one the device reported.
struct Setup {
  std::uint8_t* record;
  LONG country;
};
BOOL SetupFromRegistry(HKEY, LONG device, WORD model, WORD port, LPCSTR model_string, WORD derivative, LONG,
                       LPCSTR firmware, LPARAM user) {
  auto* setup = reinterpret_cast<Setup*>(user);
  VdiSetupDeviceRecord(setup->record, device, model, port, model_string, derivative, setup->country, firmware);
  return FALSE;
}

// The device ID of the port kept in the device key and the record: "IDStr",
// and the firmware revision as "FWRev". False when it cannot be read.
bool StoreDeviceId(std::uint8_t* record, LONG device, WORD port, DWORD registration) {
  char raw[kDeviceIdSize + 1] = "";
  if (MlcResult(MLCGetDeviceId(port, raw, kDeviceIdSize)) < 0) return false;
  char id[kDeviceIdSize + 1] = "";
  ReplaceDbcsChars(raw, id, kDeviceIdSize);
  SetRegString(kRegDevice, device, "IDStr", id);
  char parsed[kDeviceIdSize + 1];
  std::memcpy(parsed, id, sizeof parsed);
  SHORT fields[kDeviceIdKeyCount + 1] = {};
  VdiParseDeviceId(parsed, fields);
  char revision[kDeviceFirmwareRevisionSize + 1] = "";
  if (fields[kKeyRev + 1] >= 0) {
    std::snprintf(revision, sizeof revision, "%s", parsed + fields[kKeyRev + 1]);
  } else if (PmlGetString(registration, kFirmwareObject, revision, sizeof revision) < 0) {
    return true;
  }
  SetRegString(kRegDevice, device, "FWRev", revision);
  SetText(record, kDeviceFirmwareRevision, kDeviceFirmwareRevisionSize, revision);
  return true;
}

VdiError EndFailed(std::uint8_t* record, VdiError result) {
  if (DWORD registration = DeviceRegistration(record)) PMLUnRegister(registration);
  lumaro::StoreLE32(record + kDeviceRegistration, 0);
  VdiCloseProgress(record);
  SetLong(record, kDeviceInitResult, result < 0 ? result : 1);
  VdiYield(GlobalBlock().ManagerWindow(), FALSE);
  return result;
}

// Steps 16 to 26 of a registered device: 0 once it is connected.
VdiError Connect(std::uint8_t* record, LONG device, WORD port, DWORD registration) {
  if (Customization(record, kCustomReadCapsFrFW)) VdiReadDeviceCapabilities(record);
  const bool id_read = StoreDeviceId(record, device, port, registration);
  SetRegInteger(kRegDevice, device, "CountryCode", lumaro::LoadLE16(record + kDeviceCountryCode));
  if (id_read) VdiCountersBlock(registration, record + kDeviceCounters, FALSE);
  VdiSetDeviceClock(record, 0);
  VdiSaveObjects(record, registration);
  SetLong(record, kDeviceConnectionState, kDeviceOnLine);

  VdiError result = VdiSyncCaches(record, TRUE);
  if (result == kVdiNoSystemFile) MissingSystemFileBox(record);
  if (result >= 0) result = VdiSendScanMap(record);
  if (result >= 0 && !Customization(record, kCustomReadCapsFrFW)) result = VdiSendCapabilities(record);
  if (result < 0) {
    VdiBroadcast(kMaskAll, kMsgDisconnected, reinterpret_cast<ULONG_PTR>(record));
    SetLong(record, kDeviceConnectionState, 0);
    return kVdiOffline;
  }

  lumaro::StoreLE16(record + kDeviceShownMessages, 0);
  const VdiInitWindowSteps& steps = WindowSteps();
  if (steps.enable_notifications) steps.enable_notifications(registration);
  HWND window = HWND::FromValue(lumaro::LoadLE32(record + kDeviceWindow));
  if (IsWindowVisible(window)) InvalidateRect(window, nullptr, TRUE);

  SetLong(record, kDeviceConnectionState, kDeviceOnLine);
  VdiSampleCounters(record);
  VdiCountersBlock(registration, record + kDeviceCounters, TRUE);
  if (steps.renew_title) steps.renew_title(record);
  DWORD flags = 0;
  if (PmlGetInt(registration, kConfigFlagsObject, &flags) >= 0 && (flags & kUploadConfigBit))
    UploadConfigToCache(record, device);
  if (lumaro::LoadLE32(record + kDeviceConnectionState) == 0) return kVdiOffline;
  VdiBroadcast(kMaskAll, kMsgConnected, reinterpret_cast<ULONG_PTR>(record));
  if (steps.fill_watched) steps.fill_watched(record, registration);
  return 0;
}

}  // namespace

void SetInitWindowSteps(const VdiInitWindowSteps& steps) { WindowSteps() = steps; }

namespace {

VdiError InitDevice(int device, int port, int modelId, HWND window) {
  std::uint8_t* record = VdiFindDeviceByPort(static_cast<WORD>(port));
  if (!record) return kVdiNoPortRecord;
  SetLong(record, kDeviceInitResult, 0);
  lumaro::StoreLE32(record + kDeviceProgressDelay, kProgressShowDelay);
  lumaro::StoreLE32(record + kDeviceProgressCloseDelay, 0);
  VdiShowProgress(record, kProgressCaption, 0, kProgressStyle);

  VdiError result = VdiCommTest(device, port, modelId, window);
  // A test that passed without a channel left open cannot go on either: it
  // ends as the off-line device it is, never as a success.
  if (result >= 0 && !lumaro::LoadLE32(record + kDeviceTestChannel)) result = kVdiOffline;
  if (result < 0) {
    VdiCloseTestChannel(record);
    VdiCloseProgress(record);
    SetLong(record, kDeviceInitResult, result);
    return result;
  }
  const WORD wport = static_cast<WORD>(port);
  if (DisableMfgOff()) {
    char reply[41];
    VdiSendDeviceCommand(wport, "sm.set_mfg_off 0;", reply, 40);
  }
  VdiSendCfgInit(record);
  if (Customization(record, kCustomReadAssert)) {
    char assertion[kAssertionSize + 1] = "";
    SetText(record, kDeviceAssertion, kAssertionSize, "");
    if (VdiSendDeviceCommand(wport, "assert.read;", assertion, sizeof assertion) >= 0)
      SetText(record, kDeviceAssertion, kAssertionSize, assertion);
  }
  const VdiError firmware = VdiCheckFirmware(device, TRUE, nullptr, nullptr, 0);
  VdiCloseTestChannel(record);

  DWORD registration = 0;
  LONG registered = PMLRegister(wport, window, kNotifyMessage, 0, &registration);
  if (firmware < 0) {
    if (registered >= 0 && registration) PMLUnRegister(registration);
    return EndFailed(record, firmware);
  }
  // A registration that failed ends the sequence with its code, never as a
  // success: without it the device cannot be on line.
  if (registered < 0 || registration == 0)
    return EndFailed(record, registered < 0 ? PmlResult(registered) : kVdiOffline);
  lumaro::StoreLE32(record + kDeviceRegistration, registration);
  ReadProductCode(record, registration);
  if (CurrentDebugSettings().bWaitForDevIdle) VdiWaitIdle(record, registration, kVdiDeviceWaitMs, TRUE);
  if (Customization(record, kCustomCountryDialog)) {
    result = VdiWaitFrontPanel(device, registration);
    if (result < 0) return EndFailed(record, result);
  }
  LONG country = ReadCountry(record, registration);
  Setup setup{record, country};
  CallRegDevSetup(device, SetupFromRegistry, reinterpret_cast<LPARAM>(&setup));
  lumaro::StoreLE32(record + kDeviceRegistration, registration);

  result = VdiPersonalizeDevice(registration, device, wport, lumaro::LoadLE16(record + kDeviceModel), country);
  if (result >= 0) result = Connect(record, device, wport, registration);
  if (result < 0) return EndFailed(record, result);
  VdiCloseProgress(record);
  SetLong(record, kDeviceInitResult, 1);
  VdiYield(GlobalBlock().ManagerWindow(), FALSE);
  return 0;
}

// Marks the initialization as running in this process for its time, so
// that clients see the device on line only once it is done.
class InitializingMark {
 public:
  InitializingMark() { VdiMarkInitializing(true); }
  ~InitializingMark() { VdiMarkInitializing(false); }
  InitializingMark(const InitializingMark&) = delete;
  InitializingMark& operator=(const InitializingMark&) = delete;
};

}  // namespace

VdiError VdiInitDevice(int device, int port, int modelId, HWND window) {
  InitializingMark mark;
  return InitDevice(device, port, modelId, window);
}

}  // namespace devgate
