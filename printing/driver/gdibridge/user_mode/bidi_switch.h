// The machine-wide word "Bidi", switched off while a pooled printer's job
// picks its port and put back afterwards.
#pragma once

#include <cstdint>

#include "platform/base/wintypes.h"

namespace gdibridge {

// Hands back the stored value and stores 0; TRUE whatever the store answers.
BOOL TurnBiDiOff(std::uint16_t* saved);
// Stores the saved value only while "Bidi" is still 0 (the user may have set
// it again meanwhile) and the saved value is not; TRUE.
BOOL RestoreBidiValue(std::uint16_t saved);

}  // namespace gdibridge
