// What a set of a management object asks of the parameter module: the
// "BusyRedial" rule writes configuration parameter 90 with every value of
// object 61. The parameter module installs its setter; without one the
// rule writes nothing.
#pragma once

#include "devgate/devgate.h"

namespace devgate {

inline constexpr int kBusyRedialParameter = 90;

using PmlParameterSetter = VdiError (*)(VdiClient client, int parameter, LONG value);
void SetPmlParameterSetter(PmlParameterSetter setter);

// The rule for a value of object 61 of 1, 2 or 4 bytes (others and
// 0xFFFF write nothing): parameter 90 = bit 1 of the value.
void ApplyBusyRedialRule(VdiClient client, const void* value, DWORD length);

}  // namespace devgate
