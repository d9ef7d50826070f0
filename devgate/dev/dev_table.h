// The device table: per process one slot, {device number, the shared
// record}; the record lies in the section of dev_record.h, so the system
// serves one device at a time. Also the device codes of the Dev module.
#pragma once

#include <cstdint>

#include "devgate/devgate.h"

namespace devgate {

inline constexpr VdiError kVdiBadPortId = -1283;
inline constexpr VdiError kVdiBadDevice = -1284;
inline constexpr VdiError kVdiTooManyDevices = -1288;

// The record of `device` (0: the registry's default device), or null.
std::uint8_t* VdiFindDevice(LONG device);
// The record whose port is `port`, or null.
std::uint8_t* VdiFindDeviceByPort(WORD port);
// The port of the device's record, 0 without one.
WORD VdiDevicePort(LONG device);
// 1 when the device (0: the default one) has a record that is not off line.
BOOL VdiIsOnline(LONG device);
// The step of every entry that needs the device: -1284 without a record,
// -1281 while the device window waits for the device's return (or without
// a device window), 0 on line; else the device window reconnects the port
// and this answers its result (dev_connect.cpp).
VdiError VdiEnsureConnected(LONG device);

// Once per process at load: registers the models' new devices, then sets
// up the table's record from the registry's first device (a record that
// already holds that device is left as its processes made it).
void VdiLoadDeviceTable();
// Forgets this process's slot (the library leaves the process or root).
void VdiForgetDeviceTable();

// Fills the record from a registry device key: model ID, port, derivative,
// model string, firmware revision, cache path, a status of 0, the product
// customizations and the capabilities; the device is off line.
void VdiSetupDeviceRecord(std::uint8_t* record, LONG device, WORD model, WORD port, LPCSTR model_string,
                          WORD derivative, LONG country, LPCSTR firmware);

}  // namespace devgate
