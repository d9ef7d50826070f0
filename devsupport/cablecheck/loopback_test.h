// The loopback test: 8 cycles of 256-byte patterns through the device's
// loopback channel, each sent whole, read back whole and compared.
#pragma once

#include <cstdint>

#include "platform/base/wintypes.h"

namespace cablecheck {

inline constexpr int kPatternLength = 256;
inline constexpr int kCycles = 8;
inline constexpr DWORD kLoopbackService = 6;
inline constexpr DWORD kTransferLimitMs = 10000;
// A pattern that came back different.
inline constexpr LONG kMismatch = -1;
// No test buffer could be had.
inline constexpr LONG kNoBuffer = -1;

// The port byte of a port name: its last character's digit - 1, as an
// unsigned byte; 0xFF for anything else.
BYTE PortByte(const char* name);
// Pattern `kind` (0 counting, 1 zeros ending 0xFF, 2 0xFF ending 0x00,
// 3 alternating 0x00, 0xFF) into 256 bytes.
void FillPattern(BYTE* buffer, int kind);
// 0 when all cycles matched; else the open's status, a write's or read's
// negative status (as a signed 16-bit value), or kMismatch.
LONG RunLoopbackTest(BYTE port);

}  // namespace cablecheck
