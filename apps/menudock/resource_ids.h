// The numbers of menudock's string and box in menudock.rc.
#pragma once

#include "platform/windows.h"

namespace menudock {

inline constexpr UINT kStrUnableToStart = 2520;
// The box's message code: class and number, with the launch result in the
// low word.
inline constexpr DWORD kStartFailedCode = 0xC0120000;
inline constexpr DWORD kStartFailedPicture = 9;

}  // namespace menudock
