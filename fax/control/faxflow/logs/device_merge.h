// The device log merge: the device's own fax log folded into "send.log"
// and "recv.log", matched by job number, its last copy kept in
// "device.log". 0, or -4 no device client, -5 more than 30 entries, -6 the
// log not had, -7 a log file failed.
#pragma once

#include <cstdint>
#include <vector>

#include "fax/control/faxflow/logs/device_log.h"
#include "fax/control/faxflow/logs/fclog.h"

namespace faxflow {

LONG MergeDeviceLog();
// The same, for a caller that holds the log lock.
LONG MergeDeviceLogLocked();
// Where the merge takes the device's list from: the device through
// vdiFLogGetLast, unless a test hands in its own block (null: the device).
using DeviceLogSource = LONG (*)(std::vector<std::uint8_t>& block);
void SetDeviceLogSource(DeviceLogSource source);
// The device's list now, from the source above; -4 no device client, -6
// not had or short, -5 a count above 30 or below 0.
LONG FetchDeviceLog(std::vector<DeviceLogEntry>& out);
// Asks for a merge, which the next tick runs once the device is free.
void AskDeviceMerge();
// Whether the device is free for the list's upload (no fax job under way:
// the device runs one job at a time); fax control sets it, null: always.
using DeviceFreeTest = bool (*)();
void SetDeviceFreeTest(DeviceFreeTest test);
// The merge asked for, when the device is free; for a caller holding the lock.
void RunAskedMerge();
// Forgets this process's copy, so that the next merge reads "device.log".
void ForgetDeviceLogSnapshot();

}  // namespace faxflow
