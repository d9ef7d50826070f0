// What the device record keeps for the library's modules and transfers:
// one blockmem block per module (the slot of the highest bit of the
// module's mask), and the code of a logical channel in use.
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

// The channel-use bits and their owners: dev_owners.h.

}  // namespace devgate
