// The counter sampling of an initialization: the device's counters (by the
// counters upload) and the block's, logged in "QXLM_REG.INI" of the default
// model's data directory and in the device's cache file.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <ctime>

#include "devgate/dev/dev_counters.h"
#include "devgate/dev/dev_parameters.h"
#include "devgate/dev/dev_progress.h"
#include "devgate/dev/dev_record.h"
#include "devgate/frame/frame_debug_settings.h"
#include "devgate/parm/parm_transfers.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"
#include "platform/windows.h"

namespace devgate {
namespace {

constexpr const char* kSoftwareVersion = "A.07.16.01";

// "Device: %ld", "Counter: %ld" and the like.
std::string Named(const char* format, LONG number) {
  char name[40];
  std::snprintf(name, sizeof name, format, static_cast<long>(number));
  return name;
}

void AppendSample(const char* file, const std::string& section, const std::string& text) {
  int count = static_cast<int>(GetPrivateProfileInt(section.c_str(), "NumSamples", 0, file)) + 1;
  char number[16];
  std::snprintf(number, sizeof number, "%d", count);
  WritePrivateProfileString(section.c_str(), "NumSamples", number, file);
  WritePrivateProfileString(section.c_str(), number, text.c_str(), file);
}

}  // namespace

void VdiSampleCounters(std::uint8_t* record) {
  auto now = static_cast<DWORD>(std::time(nullptr));
  char data_dir[MAX_PATH] = "";
  GetRegString(kRegModelEnv, 0, "DataDir", data_dir, sizeof data_dir);
  std::string log = std::string(data_dir) + "\\QXLM_REG.INI";
  LONG device = static_cast<LONG>(lumaro::LoadLE32(record + kDeviceNumber));
  std::uint8_t* block = record + kDeviceCounters;

  if (GetPrivateProfileInt("Devices", "NumDevices", 0, log.c_str()) == 0) {
    WritePrivateProfileString("Devices", "NumDevices", "1", log.c_str());
    WritePrivateProfileString("Devices", "1", Named("%ld", device).c_str(), log.c_str());
  }
  std::string device_section = Named("Device: %ld", device);
  if (GetPrivateProfileInt(device_section.c_str(), "CountryCode", 0, log.c_str()) == 0) {
    char country[12];
    std::snprintf(country, sizeof country, "%d", lumaro::LoadLE16(record + kDeviceCountryCode));
    WritePrivateProfileString(device_section.c_str(), "CountryCode", country, log.c_str());
    WritePrivateProfileString(device_section.c_str(), "SoftwareVersion", kSoftwareVersion, log.c_str());
    std::string firmware(reinterpret_cast<const char*>(record + kDeviceFirmwareRevision),
                         strnlen(reinterpret_cast<const char*>(record + kDeviceFirmwareRevision),
                                 kDeviceFirmwareRevisionSize));
    WritePrivateProfileString(device_section.c_str(), "FirmwareVersion", firmware.c_str(), log.c_str());
  }
  DWORD interval = CurrentDebugSettings().dwCounterInterval;
  bool due = interval != 0 && now >= lumaro::LoadLE32(block + kCountersSampleTime) + interval * 60;

  if (due) VdiProgressLine(record, 0, "Retrieving page and ink counters ... ", FALSE);
  HGLOBAL counters = nullptr;
  VdiError fetched = ParmUploadSync(device, kXferCounters, 0, &counters);
  if (due) VdiProgressDone(record, fetched);
  if (fetched < 0 || !counters) return;  // no log lines
  std::string text;
  {
    auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(counters));
    std::uint8_t current[400] = {};
    VdiCountersBlock(DeviceRegistration(record), current, FALSE);
    text = CounterSampleText(now, bytes, GlobalSize(counters), current);
    GlobalUnlock(counters);
  }
  GlobalFree(counters);
  std::string counter_section = Named("Counter: %ld", device);
  const char* cache = DeviceCachePath(record);
  WritePrivateProfileString(counter_section.c_str(), "LastStartup", text.c_str(), cache);
  if (!due) return;
  lumaro::StoreLE32(block + kCountersSampleTime, now);
  AppendSample(log.c_str(), counter_section, text);
  AppendSample(cache, counter_section, text);
}

}  // namespace devgate
