// Model strings and IDs, devices, ports, derivatives and printer names.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/modelbase/copy_state.h"

namespace modelbase {

namespace {

std::string Decimal(long v) { return std::to_string(v); }

// Reads a device key and calls the device callback; 0 when the device has no
// usable model.
LONG ReadDeviceKey(HKEY key, LONG dev, DevSetupProc callback, LPARAM user) {
  char model[50], derivative[10], fw[50], port[80], country[80];
  DWORD n = sizeof model;
  if (GetSimpleRegString(key, "Model", model, &n) != ERROR_SUCCESS) return 0;
  WORD model_id = GetModelIDFromStr(model);
  if (model_id == 0) return 0;
  n = sizeof derivative;
  if (GetSimpleRegString(key, "Derivative", derivative, &n) != ERROR_SUCCESS) derivative[0] = '\0';
  n = sizeof fw;
  if (GetSimpleRegString(key, "FWRev", fw, &n) != ERROR_SUCCESS) fw[0] = '\0';
  n = sizeof port;
  if (GetSimpleRegString(key, "PortID", port, &n) != ERROR_SUCCESS) port[0] = '\0';
  n = sizeof country;
  if (GetSimpleRegString(key, "CountryCode", country, &n) != ERROR_SUCCESS) country[0] = '\0';
  return callback(key, dev, model_id, static_cast<WORD>(ParseRegNumber(port)), model,
                  derivative[0] ? DecodeDerivativeStr(derivative, dev) : 0, ParseRegNumber(country), fw, user);
}

HKEY OpenDeviceKey(LONG dev) {
  HKEY devices = OpenRegistryPath(kRegDevices, 0);
  if (!devices) return nullptr;
  HKEY key = nullptr;
  LONG r = RegOpenKeyEx(devices, Decimal(dev).c_str(), 0, KEY_ALL_ACCESS, &key);
  RegCloseKey(devices);
  return r == ERROR_SUCCESS ? key : nullptr;
}

}  // namespace
}  // namespace modelbase

extern "C" {

WORD GetModelIDFromStr(LPCSTR model) {
  if (!model || !*model) return 0;
  std::size_t len = std::strlen(model);
  DWORD sum = 0;
  auto* p = reinterpret_cast<const BYTE*>(model);
  // (length + 1) / 2 little-endian words: for an odd length the zero is the
  // high byte of the last one.
  for (std::size_t i = 0; i < (len + 1) / 2; ++i) sum += static_cast<DWORD>(p[2 * i] | (p[2 * i + 1] << 8));
  return static_cast<WORD>(sum);
}

LPSTR GetModelStrFromID(WORD modelId, LPSTR buffer, SHORT size) {
  static char own[80];
  LPSTR out = buffer ? buffer : own;
  SHORT room = buffer ? size : static_cast<SHORT>(sizeof own);
  if (room <= 0) return out;
  out[0] = '\0';
  char value[80] = "";
  if (modelId == 0 || GetRegString(kRegModels, 0, modelbase::Decimal(modelId).c_str(), value, sizeof value) == 0) {
    modelbase::LoadBases();
    CopyStringN(value, modelbase::State().prod_base.c_str(), sizeof value);
  }
  CopyStringN(out, value, room);
  return out;
}

WORD GetRegDefaultModelID(LPSTR buffer, SHORT size) {
  char value[50];
  if (GetRegString(kRegModels, 0, "0", value, sizeof value) == 0) {
    if (buffer && size > 0) buffer[0] = '\0';
    return 0;
  }
  if (buffer && size > 0) CopyStringN(buffer, value, size);
  return GetModelIDFromStr(value);
}

WORD GetModelIDFromDevID(LONG devId) {
  char model[50];
  WORD id = 0;
  if (GetRegString(kRegDevice, devId, "Model", model, sizeof model) > 0) id = GetModelIDFromStr(model);
  return id ? id : GetRegDefaultModelID(nullptr, 0);
}

LONG GetRegDefaultDevID() {
  HKEY key = modelbase::OpenDeviceKey(0);
  if (!key) return 0;
  char value[20];
  DWORD n = sizeof value;
  LONG r = GetSimpleRegString(key, "DefDevID", value, &n);
  RegCloseKey(key);
  return r == ERROR_SUCCESS ? modelbase::ParseRegNumber(value) : 0;
}

LONG SetRegDefaultDevID(LONG devId) {
  HKEY devices = OpenRegistryPath(kRegDevices, 0);
  if (!devices) return ERROR_CANTOPEN;
  HKEY key;
  LONG r = RegCreateKeyEx(devices, "0", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  RegCloseKey(devices);
  if (r != ERROR_SUCCESS) return r;
  r = SetSimpleRegString(key, "DefDevID", modelbase::Decimal(devId).c_str());
  RegCloseKey(key);
  return r;
}

LONG RegPortIDToDeviceID(WORD portId) {
  char value[20];
  if (GetRegString(kRegPorts, 0, modelbase::Decimal(portId).c_str(), value, sizeof value) == 0) return 0;
  return modelbase::ParseRegNumber(value);
}

WORD RegDeviceIDToPortID(LONG devId) {
  char value[20];
  if (HandleDevRegString(devId, "PortID", value, sizeof value) != ERROR_SUCCESS) return 0xFFFF;
  return static_cast<WORD>(modelbase::ParseRegNumber(value));
}

LONG HandleDevRegString(LONG devId, LPCSTR name, LPSTR buffer, SHORT size) {
  if (!buffer) return ERROR_INVALID_PARAMETER;
  HKEY key = modelbase::OpenDeviceKey(devId);
  if (!key) return ERROR_CANTOPEN;
  LONG r;
  if (size != 0) {
    if (size < 0) {
      RegCloseKey(key);
      return ERROR_INVALID_PARAMETER;
    }
    DWORD n = static_cast<DWORD>(size);
    r = GetSimpleRegString(key, name, buffer, &n);
  } else {
    r = SetSimpleRegString(key, name, buffer);
  }
  RegCloseKey(key);
  return r;
}

SHORT EnumRegModelIDs(EnumModelProc callback, LPARAM user) {
  if (!callback) return 0;
  HKEY key = OpenRegistryPath(kRegModels, 0);
  if (!key) return 0;
  SHORT passed = 0;
  char name[30];
  for (DWORD i = 0; SimpleRegEnumValue(key, i, name, sizeof name) != ERROR_NO_MORE_ITEMS; ++i) {
    char* end = nullptr;
    long id = std::strtol(name, &end, 10);
    if (!name[0] || *end || (id & 0xFFFF) == 0) continue;
    char model[50];
    DWORD n = sizeof model;
    if (GetSimpleRegString(key, name, model, &n) != ERROR_SUCCESS) continue;
    ++passed;
    if (!callback(key, static_cast<WORD>(id), model, user)) break;
  }
  RegCloseKey(key);
  return passed;
}

SHORT EnumRegDevIDs(DevSetupProc callback, LPARAM user) {
  if (!callback) return 0;
  modelbase::RegistryLock lock;
  HKEY devices = OpenRegistryPath(kRegDevices, 0);
  if (!devices) return 0;
  SHORT count = 0;
  char name[80];
  for (DWORD i = 0; SimpleRegEnumKey(devices, i, name, sizeof name) == ERROR_SUCCESS; ++i) {
    LONG dev = modelbase::ParseRegNumber(name);
    if (dev == 0) continue;
    HKEY key;
    if (RegOpenKeyEx(devices, name, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) continue;
    LONG r = modelbase::ReadDeviceKey(key, dev, callback, user);
    RegCloseKey(key);
    if (!r) break;  // also a device without a usable model
    ++count;
  }
  RegCloseKey(devices);
  return count;
}

LONG CallRegDevSetup(LONG devId, DevSetupProc callback, LPARAM user) {
  if (!callback) return 0;
  modelbase::RegistryLock lock;
  LONG dev = devId ? devId : GetRegDefaultDevID();
  HKEY key = modelbase::OpenDeviceKey(dev);
  if (!key) return 0;
  LONG r = modelbase::ReadDeviceKey(key, dev, callback, user);
  RegCloseKey(key);
  return r;
}

WORD EncodeDerivativeStr(WORD derivative, LONG devId, LPSTR buffer, SHORT size) {
  if (devId == 0) {
    if (buffer && size > 0) buffer[0] = '\0';
    return 0;
  }
  WORD encoded = static_cast<WORD>((derivative + (devId % 10000) / 10) & 0xFFFF);
  if (buffer && size > 0) CopyStringN(buffer, modelbase::Decimal(encoded).c_str(), size);
  return encoded;
}

WORD DecodeDerivativeStr(LPCSTR text, LONG devId) {
  if (!text) return 0;
  long value = std::strtol(text, nullptr, 10);
  return static_cast<WORD>((value - (devId % 10000) / 10) & 0xFFFF);
}

SHORT RegDriverNameToFriendlyName(LPCSTR driver, LPSTR buffer, SHORT size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  if (!driver) return 0;
  HKEY printers;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Print\\Printers", 0, KEY_READ, &printers) !=
      ERROR_SUCCESS)
    return 0;
  char name[80];
  SHORT result = 0;
  for (DWORD i = 0; SimpleRegEnumKey(printers, i, name, sizeof name) == ERROR_SUCCESS; ++i) {
    HKEY printer;
    if (RegOpenKeyEx(printers, name, 0, KEY_READ, &printer) != ERROR_SUCCESS) continue;
    char value[80];
    DWORD n = sizeof value;
    LONG r = GetSimpleRegString(printer, "Printer Driver", value, &n);
    RegCloseKey(printer);
    if (r == ERROR_SUCCESS && lumaro::CompareNoCase(value, driver) == 0) {
      result = CopyStringN(buffer, name, size);
      break;
    }
  }
  RegCloseKey(printers);
  return result;
}

}  // extern "C"
