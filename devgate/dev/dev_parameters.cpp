#include "devgate/dev/dev_parameters.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "devgate/com/com_client_record.h"
#include "devgate/com/com_services.h"
#include "devgate/dev/dev_capabilities.h"
#include "devgate/dev/dev_commands.h"
#include "devgate/dev/dev_record.h"
#include "devgate/dev/dev_table.h"
#include "devgate/pml/pml_access.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

constexpr const char* kCfgSection = "Cfg Parms";
constexpr int kGetReply = 40;

// The object 161 record: 4 bytes 0, u16 value length (2 write, 0 read),
// u16 parameter, u16 value; most significant byte first.
constexpr DWORD kRecordSize = 10;

WORD CachedValue(const char* file, int number) {
  char key[12];
  std::snprintf(key, sizeof key, "%d", number);
  return static_cast<WORD>(GetPrivateProfileInt(kCfgSection, key, 0, file));
}

void CacheValue(const char* file, int number, WORD value) {
  char key[12], text[12];
  std::snprintf(key, sizeof key, "%d", number);
  std::snprintf(text, sizeof text, "%u", value);
  WritePrivateProfileString(kCfgSection, key, text, file);
}

DWORD RegistrationFor(const std::uint8_t* record, VdiClient client) {
  if (client) {
    ClientRecord held(client);
    if (held) {
      if (DWORD own = lumaro::LoadLE32(held.data() + kClientRegistration)) return own;
    }
  }
  return DeviceRegistration(record);
}

}  // namespace

DWORD DeviceRegistration(const std::uint8_t* record) {
  return record ? lumaro::LoadLE32(record + kDeviceRegistration) : 0;
}

const char* DeviceCachePath(const std::uint8_t* record) {
  return reinterpret_cast<const char*>(record + kDeviceCachePath);
}

void StampSection(const char* file, const char* section) {
  char now[24];
  std::snprintf(now, sizeof now, "%lu", static_cast<unsigned long>(std::time(nullptr)));
  WritePrivateProfileString(section, "LastUpdate", now, file);
}

VdiError VdiParameterByObject(const std::uint8_t* record, int number, WORD* value, BOOL write, DWORD registration) {
  (void)record;
  if (!value) return kVdiBadParameter;
  const BYTE* oid = PmlObjectOID(kParameterObject);
  auto oid_length = static_cast<DWORD>(std::strlen(reinterpret_cast<const char*>(oid)));
  BYTE request[kRecordSize] = {};
  lumaro::StoreBE16(request + 4, write ? 2 : 0);
  lumaro::StoreBE16(request + 6, static_cast<WORD>(number));
  if (write) lumaro::StoreBE16(request + 8, *value);
  VdiError result = PmlSetRaw(registration, oid, oid_length, request, kPmlValueBinary, kRecordSize, nullptr, 0,
                              nullptr);
  if (result < 0 || write) return result;
  BYTE answer[kRecordSize] = {};
  DWORD length = 0;
  result = PmlGetRaw(registration, oid, oid_length, answer, kRecordSize, nullptr, &length);
  if (result >= 0) *value = lumaro::LoadBE16(answer + 8);
  return result;
}

VdiError VdiParameterIO(LONG device, BOOL write, int number, WORD* value, VdiClient client) {
  const std::uint8_t* record = VdiFindDevice(device);
  if (!record) return kVdiNoDeviceRecord;
  if (!value) return kVdiBadParameter;
  if (number < 0 || number >= kParameterCount) return kVdiBadParameterNumber;
  const char* file = DeviceCachePath(record);
  WORD cached = CachedValue(file, number);
  bool by_object = Customization(record, kCustomPMLCfg) != 0;
  WORD port = lumaro::LoadLE16(record + kDevicePort);
  if (write) {
    if (*value != cached) StampSection(file, kCfgSection);
    if (VdiEnsureConnected(device) != 0) return kVdiOffline;
    VdiError result;
    if (by_object) {
      WORD v = *value;
      result = VdiParameterByObject(record, number, &v, TRUE, RegistrationFor(record, client));
    } else {
      char command[48];
      std::snprintf(command, sizeof command, "cfg.set %d %u;", number, *value);
      char reply[kGetReply + 1];
      result = VdiSendDeviceCommand(port, command, reply, kGetReply);
    }
    if (result >= 0) CacheValue(file, number, *value);
    return result;
  }
  if (VdiEnsureConnected(device) != 0) {
    *value = cached;
    return kVdiOffline;
  }
  if (by_object) {
    WORD v = 0;
    VdiError result = VdiParameterByObject(record, number, &v, FALSE, RegistrationFor(record, client));
    *value = result >= 0 ? v : cached;
    return result;
  }
  char command[24], reply[kGetReply + 1] = "";
  std::snprintf(command, sizeof command, "cfg.get %d;", number);
  VdiError result = VdiSendDeviceCommand(port, command, reply, kGetReply);
  *value = result >= 0 ? static_cast<WORD>(std::strtoul(reply, nullptr, 10)) : cached;
  return result;
}

VdiError VdiReadParameter(LONG device, int number, WORD* value, VdiClient client) {
  return VdiParameterIO(device, FALSE, number, value, client);
}

VdiError VdiWriteParameter(LONG device, int number, WORD value, VdiClient client) {
  return VdiParameterIO(device, TRUE, number, &value, client);
}

VdiError VdiSetParameter(const std::uint8_t* record, int number, WORD value) {
  if (!record) return kVdiNoDeviceRecord;
  if (number < 0 || number >= lumaro::LoadLE16(record + kCapMaxCfgParms)) return 0;
  if (Customization(record, kCustomPMLCfg)) return VdiParameterByObject(record, number, &value, TRUE, DeviceRegistration(record));
  char command[80], reply[kGetReply + 1];
  std::snprintf(command, sizeof command, "cfg.set_dflt %d %u;cfg.set %d %u;", number, value, number, value);
  return VdiSendDeviceCommand(lumaro::LoadLE16(record + kDevicePort), command, reply, kGetReply);
}

}  // namespace devgate
