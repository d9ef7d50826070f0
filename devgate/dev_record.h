// The device table's shared section ("devgate.VDEV05", 4096 bytes): the one
// device record of the system at its start (3280 bytes, little-endian), then
// the scheduler's pending-work mask. The offsets the library reads so far:
//      8 u32 device number (0: no device)
//     80 i32 connection state (0 off line, 3 on line)
//    428 the capability block, the start of what a client's information copies
//   3280 u32 pending-work mask: module masks whose periodic work is due
#pragma once

#include <cstddef>

namespace devgate {

inline constexpr std::size_t kDeviceSectionSize = 4096;
inline constexpr std::size_t kDeviceRecordSize = 3280;
inline constexpr std::size_t kDeviceNumber = 8;
inline constexpr std::size_t kDeviceConnectionState = 80;
inline constexpr std::size_t kDeviceCapabilityBlock = 428;
inline constexpr std::size_t kPendingWorkMask = kDeviceRecordSize;

inline constexpr int kDeviceOnLine = 3;

}  // namespace devgate
