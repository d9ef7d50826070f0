// The device table's shared section ("devgate.VDEV05", 4096 bytes): the one
// device record of the system (VdiDevice, 3280 bytes, little-endian), then
// the scheduler's pending-work mask. Record offsets:
//      0 u32 device window (0: none)
//      4 i32 initialization result (0 while initializing, 1 after success, else the failure)
//      8 u32 device number (0: no device)
//     12 product customizations, 60 bytes (dev_customizations.cpp)
//     72 u16 supported functions (bit 0 print, 1 fax, 2 scan, 3 copy)
//     74 u16 model ID            76 u16 port (0: LPT1)      78 u16 derivative
//     80 i32 connection state (0 off line, 3 on line)
//     84 i32 device-window state 88 i32 "ConnectType"       92 6 bytes reserved
//     98 char[50] model string   148 char[20] firmware revision
//    168 char[260] path of the device's cache INI file
//    428 capability block, "TimeQuantum" to "MaxReportStrs" (dev_capabilities.cpp)
//    442 u16 country code       444 u16 board revision     446 u32 test channel
//    450 u32 the device's own management-object registration (0: not connected)
//    454 u32 channel-use bits (bit n: channel n in use)
//    458 92 bytes device status record (com_status.h)
//    550 char[50] last assertion text                      600 char[10] product code
//    610 capability block, fax, scan and copy, to 707      708 reserved, to 869
//    870 u32 0x23333           874 u16 messages already shown
//    876 u32 configuration progress dialog                  880 i32 its delay (ms)
//    884 i32 when it was shown (s since 1970)               888 i32 its close delay (ms)
//    892 12 x u32 per-module blocks (blockmem handles of the area "devgate")
//    940 400 bytes counters block
//   1340 u32 window of the running fax upload transfer
//   1344 30 x 44 bytes watched management objects (dev_watched.h)
//   2664 14 x 44 bytes watched shared objects
//   3280 u32 pending-work mask: module masks whose periodic work is due
// After the record and the mask, the owners of what processes hold on the
// device (dev_owners.h), so that a process that died holds nothing:
//   3284 32 x u32 process holding channel n's bit (0: none recorded)
//   3412 u32 process holding the device's one job  3416 u32 its session window
//   3420 u16 the job's transfer type               3422 u16 reserved
//   3424 u32 process running the device's initialization (0: none)
#pragma once

#include <cstddef>

namespace devgate {

inline constexpr std::size_t kDeviceSectionSize = 4096;
inline constexpr std::size_t kDeviceRecordSize = 3280;

inline constexpr std::size_t kDeviceWindow = 0;
inline constexpr std::size_t kDeviceInitResult = 4;
inline constexpr std::size_t kDeviceNumber = 8;
inline constexpr std::size_t kDeviceCustomizations = 12;
inline constexpr std::size_t kDeviceCustomizationsSize = 60;
inline constexpr std::size_t kDeviceFunctions = 72;
inline constexpr std::size_t kDeviceModel = 74;
inline constexpr std::size_t kDevicePort = 76;
inline constexpr std::size_t kDeviceDerivative = 78;
inline constexpr std::size_t kDeviceConnectionState = 80;
inline constexpr std::size_t kDeviceWindowState = 84;
inline constexpr std::size_t kDeviceConnectType = 88;
inline constexpr std::size_t kDeviceModelString = 98;
inline constexpr std::size_t kDeviceModelStringSize = 50;
inline constexpr std::size_t kDeviceFirmwareRevision = 148;
inline constexpr std::size_t kDeviceFirmwareRevisionSize = 20;
inline constexpr std::size_t kDeviceCachePath = 168;
inline constexpr std::size_t kDeviceCachePathSize = 260;
inline constexpr std::size_t kDeviceCapabilityBlock = 428;
inline constexpr std::size_t kDeviceCountryCode = 442;
inline constexpr std::size_t kDeviceBoardRevision = 444;
inline constexpr std::size_t kDeviceTestChannel = 446;
inline constexpr std::size_t kDeviceRegistration = 450;
inline constexpr std::size_t kDeviceChannelBits = 454;
inline constexpr std::size_t kDeviceStatus = 458;
inline constexpr std::size_t kDeviceAssertion = 550;
inline constexpr std::size_t kDeviceProductCode = 600;
inline constexpr std::size_t kDeviceReserved = 708;
inline constexpr std::size_t kDeviceFixedValue = 870;
inline constexpr std::size_t kDeviceShownMessages = 874;
inline constexpr std::size_t kDeviceProgressDialog = 876;
inline constexpr std::size_t kDeviceProgressDelay = 880;
inline constexpr std::size_t kDeviceProgressShown = 884;
inline constexpr std::size_t kDeviceProgressCloseDelay = 888;
inline constexpr std::size_t kDeviceModuleBlocks = 892;
inline constexpr std::size_t kDeviceModuleBlockCount = 12;
inline constexpr std::size_t kDeviceCounters = 940;
inline constexpr std::size_t kDeviceCountersSize = 400;
inline constexpr std::size_t kDeviceFaxUploadWindow = 1340;
inline constexpr std::size_t kDeviceWatchedObjects = 1344;
inline constexpr std::size_t kDeviceWatchedSharedObjects = 2664;
inline constexpr std::size_t kPendingWorkMask = kDeviceRecordSize;
inline constexpr std::size_t kChannelOwners = 3284;
inline constexpr std::size_t kJobOwnerProcess = 3412;
inline constexpr std::size_t kJobOwnerWindow = 3416;
inline constexpr std::size_t kJobOwnerType = 3420;
inline constexpr std::size_t kInitOwnerProcess = 3424;
inline constexpr std::size_t kOwnersEnd = 3428;
static_assert(kOwnersEnd <= kDeviceSectionSize);

inline constexpr int kDeviceOnLine = 3;
// The value at offset 870 (and at 678 in the capability block).
inline constexpr unsigned kDeviceFixedCapability = 0x23333;

}  // namespace devgate
