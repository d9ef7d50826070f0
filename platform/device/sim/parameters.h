// The device's configuration parameters 0 to 319: current values and the
// defaults a configuration reset brings back.
#pragma once

#include <array>
#include <cstdint>

namespace lumaro::device::sim {

inline constexpr int kParameterCount = 320;
// Parameter 251 set to 33 takes the device out of factory mode.
inline constexpr int kFactoryParameter = 251;
inline constexpr std::int32_t kLeaveFactoryValue = 33;

struct Parameters {
  std::array<std::int32_t, kParameterCount> current{};
  std::array<std::int32_t, kParameterCount> defaults{};

  static bool Valid(long number) { return number >= 0 && number < kParameterCount; }
  void Reset() { current = defaults; }
};

}  // namespace lumaro::device::sim
