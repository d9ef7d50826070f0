#include "devgate/dev/dev_new_devices.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "devgate/dev/dev_capability_text.h"
#include "devgate/frame/frame_debug_settings.h"
#include "foundation/modelbase/modelbase.h"

namespace devgate {
namespace {

constexpr int kLastCacheNumber = 9998;

std::string Decimal(long v) { return std::to_string(v); }

struct Enumeration {
  WORD last_port = 0;
};

BOOL RegisterModelsDevice(HKEY, WORD model, LPCSTR model_string, LPARAM user) {
  auto* e = reinterpret_cast<Enumeration*>(user);
  char value[50] = "";
  GetRegString(kRegInstall, model, "NextNewDevice", value, sizeof value);
  NewDevice found{};
  if (!ParseNextNewDevice(value, found)) {
    e->last_port = 0;
    return TRUE;
  }
  e->last_port = found.port;
  if (WORD d = CurrentDebugSettings().wDerivative) found.derivative = d;
  SetRegDefaultDevID(found.device);
  SetRegString(kRegPorts, 0, "DefPortID", Decimal(found.port).c_str());
  SetRegString(kRegPorts, 0, Decimal(found.port).c_str(), Decimal(found.device).c_str());
  SetRegString(kRegDevice, found.device, "PortID", Decimal(found.port).c_str());
  SetRegString(kRegDevice, found.device, "Model", model_string);
  char encoded[20];
  EncodeDerivativeStr(found.derivative, found.device, encoded, sizeof encoded);
  SetRegString(kRegDevice, found.device, "Derivative", encoded);
  VdiCreateDeviceIni(found.device, model, model_string, found.derivative);
  return TRUE;
}

}  // namespace

bool ParseNextNewDevice(LPCSTR text, NewDevice& out) {
  std::string value = text ? text : "";
  std::string port_name = CommaField(value, 1);
  long device = std::strtol(CommaField(value, 2).c_str(), nullptr, 10);
  if (device == 0 || port_name.empty() || port_name.back() < '1' || port_name.back() > '9') return false;
  out.derivative = static_cast<WORD>(std::strtol(CommaField(value, 0).c_str(), nullptr, 10));
  out.port = static_cast<WORD>(port_name.back() - '1');
  out.device = device;
  return true;
}

void VdiRegisterNewDevices() {
  Enumeration e;
  EnumRegModelIDs(RegisterModelsDevice, reinterpret_cast<LPARAM>(&e));
  char port[20] = "";
  if (GetRegString(kRegPorts, 0, "DefPortID", port, sizeof port) == 0)
    SetRegString(kRegPorts, 0, "DefPortID", Decimal(e.last_port).c_str());
}

void VdiCreateDeviceIni(LONG device, WORD model, LPCSTR model_string, WORD derivative) {
  char data_dir[MAX_PATH] = "";
  if (GetRegStringEx(kRegModelEnv, model, "DataDir", data_dir, sizeof data_dir, kNamePathFlags) <= 0) return;
  char registered[MAX_PATH] = "";
  if (GetRegString(kRegDevice, device, "DevIniFile", registered, sizeof registered) > 0 && CheckFileExists(registered))
    return;
  for (int n = 1; n <= kLastCacheNumber; ++n) {
    char name[20], path[MAX_PATH];
    std::snprintf(name, sizeof name, "DEV_%d.INI", n);
    if (!BuildPathName(path, sizeof path, data_dir, name)) return;
    if (CheckFileExists(path)) {
      // The device's own file, whose registration was lost: register it
      // again (leaving it unregistered reports a missing system file).
      if (static_cast<LONG>(GetPrivateProfileInt("Globals", "DevID", 0, path)) == device) {
        SetRegString(kRegDevice, device, "DevIniFile", path);
        return;
      }
      continue;
    }
    SetRegString(kRegDevice, device, "DevIniFile", path);
    WritePrivateProfileString("Globals", "Product", model_string, path);
    WritePrivateProfileString("Globals", "DevID", Decimal(device).c_str(), path);
    WritePrivateProfileString("Globals", "Derivative", Decimal(derivative).c_str(), path);
    return;
  }
}

}  // namespace devgate
