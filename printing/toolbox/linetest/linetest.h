// Our stand-in for the outside cable test library "linetest.DLL": its one
// entry "CableTest2" tests the printer's port through the device's loopback
// channel and reports its progress through a callback.
#pragma once

#include <cstdint>

class CSPerPrinter;

namespace linetest {

using Progress = void (*)(std::int32_t step, std::int32_t total);

// Results other than 0 (passed); each says where the test stopped.
inline constexpr std::int32_t kPassed = 0;
inline constexpr std::int32_t kMismatch = 1;       // a pattern came back different
inline constexpr std::int32_t kNoChannel = 2;      // the port names no device channel ("FILE", a network port)
inline constexpr std::int32_t kOpenFailed = 3;     // the loopback channel did not open
inline constexpr std::int32_t kTransferFailed = 4; // a write or read failed or timed out
inline constexpr std::int32_t kNoPrinter = 5;      // no printer object, or its port cannot be read

inline constexpr int kCycles = 8;
inline constexpr int kPatternLength = 256;
// A write and a read per cycle; well below the 16-bit meter's limit.
inline constexpr std::int32_t kSteps = 2 * kCycles;

// The port byte of "LPTn" (with or without its colon, any case): n - 1;
// -1 for a name that is no parallel port.
int PortOfName(const char16_t* name);

}  // namespace linetest

extern "C" std::int32_t CableTest2(CSPerPrinter* printer, std::int32_t reserved, linetest::Progress progress,
                                   std::int32_t reserved2);
