// The configuration synchronization: which of the defaults, the cache and
// the device's own parameters win is decided by a word of flags built from
// the device's configuration status and the files' stamps, and each flag
// runs one step in a fixed order.
#include "devgate/dev/dev_config_sync.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "devgate/dev/dev_capabilities.h"
#include "devgate/dev/dev_capability_text.h"
#include "devgate/dev/dev_counters.h"
#include "devgate/dev/dev_parameters.h"
#include "devgate/dev/dev_progress.h"
#include "devgate/dev/dev_record.h"
#include "devgate/parm/parm_lists.h"
#include "devgate/parm/parm_transfers.h"
#include "devgate/pml/pml_access.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"

namespace devgate {

using ParmMap = std::map<WORD, WORD>;

namespace {

constexpr const char* kCfgSection = "Cfg Parms";
constexpr DWORD kServiceIdObject = 154;
constexpr DWORD kCountryObject = 40;
constexpr LONG kDefaultCountry = 15;
constexpr std::size_t kServiceIdLength = 15;
constexpr std::size_t kCountersCountry = 6;
constexpr std::size_t kCountersDefaultsVersion = 12;

enum SyncFlag : DWORD {
  kCalibration = 0x01,      // carry the cached calibration into the defaults
  kSendDefaults = 0x02,
  kFetch = 0x08,            // the device's parameters into the cache
  kSendCache = 0x10,
  kWriteCache = 0x20,
  kStamp = 0x40,
  kFormServiceId = 0x80,
  kWriteServiceObject = 0x100,
  kCheckServiceId = 0x200,
  kStoreServiceId = 0x400,
};

bool NoDefaultsCountry(LONG country) { return country == 100 || country == 101; }

// The model's data file `name`, empty when the model has no "DataDir".
std::string DataFile(const std::uint8_t* record, const char* name) {
  char dir[MAX_PATH] = "", path[MAX_PATH] = "";
  if (GetRegStringEx(kRegModelEnv, lumaro::LoadLE16(record + kDeviceModel), "DataDir", dir, sizeof dir,
                     kNamePathFlags) <= 0)
    return {};
  if (!BuildPathName(path, sizeof path, dir, name)) return {};
  return path;
}

// Reads a parameter section into `out`; the count of parameters or a code.
VdiError ReadParms(const char* file, const char* firmware, WORD board, ParmMap& out) {
  ParmListHolder holder{};
  VdiError result = ParmReadList(&holder, firmware, board, kCfgSection, file);
  if (holder.block) {
    const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(holder.block));
    auto count = static_cast<SHORT>(lumaro::LoadLE16(bytes + 2));
    for (SHORT i = 0; i < count; ++i) {
      const std::uint8_t* e = bytes + sizeof(ParmListHeader) + 4 * static_cast<std::size_t>(i);
      out[lumaro::LoadLE16(e)] = lumaro::LoadLE16(e + 2);
    }
    GlobalUnlock(holder.block);
    GlobalFree(holder.block);
  }
  return result;
}

// A parameter list record of the map, in ascending order.
std::vector<std::uint8_t> ListOf(const ParmMap& parms) {
  std::vector<std::uint8_t> list(sizeof(ParmListHeader) + 4 * parms.size());
  list[0] = 2;
  lumaro::StoreLE16(list.data() + 2, static_cast<WORD>(parms.size()));
  lumaro::StoreLE16(list.data() + 4, 4);
  std::size_t at = sizeof(ParmListHeader);
  for (const auto& [number, value] : parms) {
    lumaro::StoreLE16(list.data() + at, number);
    lumaro::StoreLE16(list.data() + at + 2, value);
    at += 4;
  }
  return list;
}

// The parameters "PIDS_%d.INI" marks as calibration: a third field with C.
std::vector<WORD> CalibrationParms(const char* pids) {
  std::vector<WORD> numbers;
  SHORT count = 0;
  HGLOBAL keys = GetIniFields(pids, kCfgSection, &count);
  if (!keys) return numbers;
  for (const char* p = static_cast<const char*>(GlobalLock(keys)); p && *p; p += std::strlen(p) + 1) {
    if (*p < '0' || *p > '9') continue;
    char value[128] = "", field[16] = "";
    GetPrivateProfileString(kCfgSection, p, "", value, sizeof value, pids);
    GetIniParam(value, 3, field, sizeof field, kNamePathFlags);
    if (std::strchr(field, 'C') || std::strchr(field, 'c'))
      numbers.push_back(static_cast<WORD>(std::strtoul(p, nullptr, 10)));
  }
  GlobalUnlock(keys);
  GlobalFree(keys);
  return numbers;
}

// The service identity formed from the device number read as a time.
std::string ServiceIdOf(LONG device) {
  std::time_t when = static_cast<std::time_t>(static_cast<DWORD>(device));
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, 0);
  return text;
}

VdiError SendEachParameter(const std::uint8_t* record, const ParmMap& parms) {
  for (const auto& [number, value] : parms) {
    VdiError result = VdiSetParameter(record, number, value);
    if (result < 0) return result;
  }
  return 0;
}

}  // namespace

std::string VdiPidsFile(const std::uint8_t* record) {
  char model[kDeviceModelStringSize + 1] = "";
  std::memcpy(model, record + kDeviceModelString, kDeviceModelStringSize);
  char name[32];
  std::snprintf(name, sizeof name, "PIDS_%d.INI", ParamSetNumberOf(model, Customization(record, kCustomDSeries) != 0));
  return DataFile(record, name);
}

VdiError VdiSyncConfig(std::uint8_t* record, DWORD registration, DWORD status, BOOL reset) {
  const LONG device = static_cast<LONG>(lumaro::LoadLE32(record + kDeviceNumber));
  const bool out_of_box = lumaro::LoadLE32(record + kCapFaxOutOfBox) != 0;
  std::uint8_t* block = record + kDeviceCounters;
  DWORD flags = 0;

  char service_id[kServiceIdLength + 1] = "";
  if (Customization(record, kCustomServiceID)) {
    PmlGetString(registration, kServiceIdObject, service_id, sizeof service_id);
    flags |= service_id[0] ? kStoreServiceId : kFormServiceId;
  }
  const WORD board = lumaro::LoadLE16(record + kDeviceBoardRevision);
  char firmware[kDeviceFirmwareRevisionSize + 1] = "";
  std::memcpy(firmware, record + kDeviceFirmwareRevision, kDeviceFirmwareRevisionSize);

  // The files: the cache, the parameter definitions, the country's defaults.
  const std::string cache = DeviceCachePath(record);
  char model[kDeviceModelStringSize + 1] = "";
  std::memcpy(model, record + kDeviceModelString, kDeviceModelStringSize);
  const WORD set_number = ParamSetNumberOf(model, Customization(record, kCustomDSeries) != 0);
  DWORD country_value = 0;
  LONG country = PmlGetInt(registration, kCountryObject, &country_value) >= 0 ? static_cast<LONG>(country_value)
                                                                              : kDefaultCountry;
  char name[32];
  std::snprintf(name, sizeof name, "PIDS_%d.INI", set_number);
  const std::string pids = DataFile(record, name);
  std::snprintf(name, sizeof name, "LU%02d_%d.INI", static_cast<int>(country % 100), set_number);
  const std::string line_interface = DataFile(record, name);
  char defaults_section[96] = "Cfg Parms";
  const BYTE update = line_interface.empty() ? 0
      : ParmRevUpdateNum(line_interface.c_str(), firmware, defaults_section, sizeof defaults_section);

  if ((status & kCfgStatusLeaveAlone) || NoDefaultsCountry(country)) {
    flags = 0;
  } else {
    if (!(status & kCfgStatusDefaultsSent) ||
        (static_cast<LONG>(lumaro::LoadLE16(block + kCountersCountry)) != country && !out_of_box) ||
        block[kCountersDefaultsVersion] < update)
      flags |= kSendDefaults;
    if (!(status & kCfgStatusCalibrated)) flags |= kCheckServiceId | kCalibration;
  }

  ParmMap cached, defaults;
  if (!cache.empty()) {
    DWORD changed = static_cast<DWORD>(GetPrivateProfileInt(kCfgSection, "LastUpdate", 0, cache.c_str()));
    if (changed > lumaro::LoadLE32(block + kCountersCfgStamp)) flags |= kSendCache;
    VdiError result = kVdiNoSystemFile;
    if (CheckFileExists(cache.c_str())) {
      result = ReadParms(cache.c_str(), firmware, board, cached);
      if (Customization(record, kCustomCountryDialog) && !NoDefaultsCountry(country) &&
          (!cached.count(3) || cached[3] != country)) {
        flags &= ~kSendCache;
        flags |= out_of_box ? kFetch : kSendDefaults;
      }
    }
    if (result < static_cast<LONG>(lumaro::LoadLE16(record + kCapMaxCfgParms))) {
      flags &= ~(kSendCache | kCalibration);
      flags |= kFetch;
      if (!NoDefaultsCountry(country)) flags |= kSendDefaults;
    }
  }

  if ((flags & (kCalibration | kSendDefaults)) && !pids.empty()) {
    if (!CheckFileExists(pids.c_str()) || line_interface.empty()) return kVdiNoSystemFile;
    if (CheckFileExists(line_interface.c_str())) ReadParms(line_interface.c_str(), firmware, board, defaults);
    else if (!out_of_box) return kVdiNoSystemFile;
  }
  if (flags & kCalibration) {
    VdiProgressLine(record, 0, "Resetting calibration information ... ", FALSE);
    for (WORD number : CalibrationParms(pids.c_str()))
      if (auto it = cached.find(number); it != cached.end()) defaults[number] = it->second;
    VdiProgressDone(record, 0);
    flags |= kSendDefaults;
  }
  if ((flags & kSendDefaults) && !out_of_box) {
    VdiProgressLine(record, 0, "Sending default configuration parameters ... ", FALSE);
    defaults[179] = static_cast<WORD>((lumaro::LoadLE32(record + kCapFaxSpeedDials) >> 16) + 1);
    if (WORD memory = lumaro::LoadLE16(record + kCapFaxMemory)) defaults[249] = memory;
    if (WORD copies = lumaro::LoadLE16(record + kCapCopyCopies)) defaults[301] = copies;
    if (reset) {
      if (VdiError r = VdiProgressDone(record, SendEachParameter(record, defaults)); r < 0) return r;
    } else {
      std::vector<std::uint8_t> list = ListOf(defaults);
      if (VdiError r = VdiProgressDone(record, ParmDownloadSync(device, kXferDefaultCfgSet, 0, list.data())); r < 0)
        return r;
      block[kCountersDefaultsVersion] = update;
    }
    flags |= (flags & kCalibration) && !reset ? kSendCache : kFetch;
  }

  HGLOBAL fetched = nullptr;
  if (flags & kFetch) {
    VdiProgressLine(record, 0, "Retrieving configuration parameters ...", FALSE);
    if (VdiError r = VdiProgressDone(record, ParmUploadSync(device, kXferCfgGet, 0, &fetched)); r < 0) return r;
    flags = (flags & ~kSendCache) | kWriteCache;
  }
  if ((flags & kSendCache) && !out_of_box) {
    std::vector<std::uint8_t> list = ListOf(cached);
    VdiProgressLine(record, 0, "Sending current configuration parameters ... ", FALSE);
    if (VdiError r = VdiProgressDone(record, ParmDownloadSync(device, kXferCfgSet, 0, list.data())); r < 0) return r;
    flags |= kStamp;
  }
  if (flags & kWriteCache) {
    VdiError r = 0;
    if (fetched) {
      r = ParmWriteList(static_cast<const ParmListHeader*>(GlobalLock(fetched)), kCfgSection, cache.c_str());
      GlobalUnlock(fetched);
      GlobalFree(fetched);
    }
    if (r < 0) return r;
    flags |= kStamp;
  }
  if (flags & kStamp) {
    auto now = static_cast<DWORD>(std::time(nullptr));
    lumaro::StoreLE32(block + kCountersCfgStamp, now);
    char text[16];
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(now));
    WritePrivateProfileString(kCfgSection, "LastUpdate", text, cache.c_str());
  }

  if (flags & kCheckServiceId) {
    char stored[kServiceIdLength + 1] = "";
    if (cache.empty() || GetPrivateProfileString("Service Parms", "SrvID", "", stored, sizeof stored, cache.c_str()) == 0)
      flags |= kFormServiceId;
  }
  if (flags & kFormServiceId) {
    if (!service_id[0]) std::snprintf(service_id, sizeof service_id, "%s", ServiceIdOf(device).c_str());
    flags |= kWriteServiceObject;
  }
  if (flags & kWriteServiceObject) {
    if (VdiError r = PmlSetString(registration, kServiceIdObject, service_id); r < 0) return r;
    flags |= kStoreServiceId;
  }
  if ((flags & kStoreServiceId) && !cache.empty())
    WritePrivateProfileString("Service Parms", "SrvID", service_id, cache.c_str());
  return 0;
}

}  // namespace devgate
