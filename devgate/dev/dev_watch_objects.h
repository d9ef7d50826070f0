// What the device window watches: the device's fourteen shared objects and
// its 29 watched management objects, their values kept in the record's
// entries (dev_watched.h) for every process to read, and each change
// broadcast to the modules as a value-change record (module message 11).
#pragma once

#include <cstdint>

#include "devgate/devgate.h"
#include "devgate/dev/dev_watched.h"

namespace devgate {

inline constexpr int kSharedObjectCount = 14;
inline constexpr int kWatchedIndexCount = 29;
// The watched management objects' table indexes, in their entries' order.
inline constexpr WORD kWatchedIndexes[kWatchedIndexCount] = {8,   29, 35, 25, 76,  77,  26,  82,  83,  30,
                                                             28,  99, 127, 152, 86, 88,  21,  126, 125, 17,
                                                             19,  46, 65, 64,  66, 158, 159, 160, 167};
// The shared objects' ids, in their entries' order (positions 0 to 13).
inline constexpr WORD kSharedObjectIds[kSharedObjectCount] = {1000, 1001, 1002, 1003, 1004, 1005, 1006,
                                                              1007, 1009, 1011, 1012, 1013, 1014, 1008};
// Their names, in the same order.
inline constexpr const char* kSharedObjectNames[kSharedObjectCount] = {
    "ActiveUI",        "ActiveTask",      "ActivePrintPage", "ADFState",          "UITrigger",
    "DeviceConnect",   "SendFaxState",    "ReceiveFaxState", "SoftwareEnable",    "CancelActiveTasks",
    "ScanPageStatus",  "FaxPageStatus",   "CopyPageStatus",  "ShutdownRequest"};
inline constexpr WORD kCancelActiveTasksId = 1011;

// Module message 11's argument (never leaves the process): the device record
// and a copy of the changed entry, its first field the object's id (a
// shared object's 1000 to 1014, a management object's table index).
struct VdiValueChange {
  std::uint8_t* record;
  std::uint8_t entry[kWatchedEntrySize];
};
inline constexpr DWORD kValueChangeMask = 0x600;        // the UI manager and the status window
inline constexpr DWORD kWatchedValueChangeMask = 0x602;  // and the Dev module

// The shared objects of the device, each trapping to `window` with message
// 1227; each entry gets its name and value 0, and each a value change.
void VdiRegisterSharedObjects(HWND window, std::uint8_t* record);
void VdiUnregisterSharedObjects();
// The registration of a shared object of the device by id (0 without one).
DWORD VdiSharedObject(WORD id);
// Message 1227: reads the object's value into its entry and broadcasts it.
void VdiOnSharedObjectTrap(std::uint8_t* record, DWORD registration);

// Updates watched entry `position` (0 to 28) from a report's value, or
// from the device where the report carries none; answers 0 or the read's
// failure (the entry then empty).
VdiError VdiUpdateWatched(std::uint8_t* record, DWORD registration, int position, BYTE type, const BYTE* data,
                          DWORD length);
// Message 1135 with 0: every pending report of the record's registration.
VdiError VdiReadNotifications(std::uint8_t* record);
// Notifications of the 29 objects on or off. On: the last one's result;
// off: the first failure ends the loop.
VdiError VdiEnableWatchedNotifications(DWORD registration);
VdiError VdiDisableWatchedNotifications(DWORD registration);
// Names every watched entry (from [PML Object Names] of the device's
// "PIDS_%d.INI", else the decimal index) and reads its first value.
void VdiFillWatchedEntries(std::uint8_t* record, DWORD registration);

}  // namespace devgate
