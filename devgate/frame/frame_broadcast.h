// The broadcast of module messages over a module table: each module takes
// part when all bits of its mask are in the broadcast mask (mask 0xFFFFFFFF
// reaches all); a module that answers nonzero sets bit 0 of the result, and
// the result shifts left after every module, taking part or not. So with the
// twelve modules the one at table position k reports in bit 12 - k and bit 0
// stays clear.
#pragma once

#include <cstddef>

#include "platform/windows.h"

namespace devgate {

// A module's message handler: (message number, argument) to a 32-bit answer.
// The argument is pointer-wide: some messages carry a record's address.
using VdiModuleHandler = LONG (*)(WORD message, ULONG_PTR argument);

struct VdiModule {
  DWORD mask;
  VdiModuleHandler handler;
};

DWORD BroadcastOver(const VdiModule* modules, std::size_t count, DWORD mask, WORD message, ULONG_PTR argument);

}  // namespace devgate
