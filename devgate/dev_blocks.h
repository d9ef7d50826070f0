// What the device record keeps for the library's modules and transfers:
// one blockmem block per module (the slot of the highest bit of the
// module's mask), and a bit per logical channel in use.
#pragma once

#include <cstdint>

#include "devgate/devgate.h"

namespace devgate {

inline constexpr VdiError kVdiChannelInUse = -1549;

// Allocates the module's block of `size` bytes unless it has one.
void VdiAllocModuleBlock(DWORD mask, WORD size);
// The module's block of the client's device, locked (null without one).
void* VdiLockModuleBlock(VdiClient client, DWORD mask);
void VdiUnlockModuleBlock(VdiClient client, DWORD mask);
// -266 without a device record, else 0.
VdiError VdiFreeModuleBlock(DWORD mask);
// Frees the twelve blocks (the device window ends).
void VdiFreeModuleBlocks(std::uint8_t* record);

// -1549 when the channel's bit is set, else 0 (also without a device).
VdiError VdiTestChannelBusy(LONG device, int channel);
// Flag 1: -1549 when the bit is set, else sets it; flag 0: clears it.
VdiError VdiSetChannelBusy(LONG device, int channel, BOOL flag);

}  // namespace devgate
