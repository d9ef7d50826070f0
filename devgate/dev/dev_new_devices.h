// Newly installed devices: each model's install value "NextNewDevice"
// ("derivative,port name,device number") registers its device in the
// registry and gives it a cache INI file "DEV_%d.INI" in the model's
// "DataDir".
#pragma once

#include "platform/windows.h"

namespace devgate {

void VdiRegisterNewDevices();
// Finds or makes the cache file of a device and registers it as the
// device's "DevIniFile"; nothing when the model has no "DataDir" or the
// registered file exists.
void VdiCreateDeviceIni(LONG device, WORD model, LPCSTR model_string, WORD derivative);

// The fields of a "NextNewDevice" value; false when it names no device
// (device number 0, or a port name that does not end in a digit 1 to 9).
struct NewDevice {
  WORD derivative;
  WORD port;
  LONG device;
};
bool ParseNextNewDevice(LPCSTR text, NewDevice& out);

}  // namespace devgate
