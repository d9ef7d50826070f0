// Ports with the root's simulated device behind them (internal to
// platform): a job for one goes over the device's print channel (2)
// through chanio, loaded by its name, rather than into the port's file.
#pragma once

#include <cstdio>
#include <string>

#include "platform/base/wintypes.h"

namespace lumaro::print {

inline constexpr DWORD kPrintChannel = 2;

// The device port (0 for "LPT1:" to 3 for "LPT4:") that a job of `printer`
// on `port` goes to, or -1 when it goes to the port's file: another port
// name, the printer data value "Port Output" set to "File", no device under
// the root (its folder never made), or a device that is not on that port.
int DevicePortOf(HANDLE printer, const std::string& port);

// Sends the rest of `in` over the device's print channel on `port`, then
// closes the channel; false when the device refused, stopped taking bytes
// or went away.
bool SendToDevice(int port, std::FILE* in);

}  // namespace lumaro::print
