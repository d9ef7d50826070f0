// The error dialog's title font, made from the dialog's own font: height 20,
// weight 700; on systems before 4.0 whose machine-wide "AsianEnv" is 8, the
// Thai face "FreesiaUPC" at height 30. A version 3.95 counts as 4.0.
#pragma once

#include <cstdint>

#include "platform/windows.h"

namespace alertmon {

// Major version in the low byte, minor in the next, as GetVersion answers;
// this system is 4.0.
inline constexpr std::uint32_t kSystemVersion = 0x0004;

LOGFONTA TitleFontOf(const LOGFONTA& dialog_font, std::uint32_t version, std::uint16_t asian_env);
// Whether the version is before 4.0 (3.95 and later count as 4.0).
bool IsBeforeVersion4(std::uint32_t version);

}  // namespace alertmon
