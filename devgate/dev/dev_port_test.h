// The port test behind the communication test: 256-byte patterns written
// to the device's loopback channel and read back, pass by pass, with an
// optional callback that watches (or does) the comparison; and the
// device's test channel.
#pragma once

#include <cstdint>

#include "devgate/devgate.h"

namespace devgate {

inline constexpr DWORD kLoopbackChannel = 6;
inline constexpr LONG kPortTestLength = 256;
inline constexpr DWORD kPortTestLimitMs = 10000;
inline constexpr VdiError kVdiPortTestFailed = -265;

// Fills 256 bytes with the pattern of `kind` (0 counting, 1 zeros and a last
// 0xFF, 2 0xFF and a last zero, 3 0xFF at odd positions).
void FillTestPattern(BYTE* buffer, int kind);

VdiError VdiTestPort(DWORD channel, WORD port, int passes, VdiPortTestCallback callback, DWORD user);
VdiError VdiOpenTestChannel(std::uint8_t* record, WORD port, DWORD channel);
void VdiCloseTestChannel(std::uint8_t* record);

}  // namespace devgate
