// Showing alerts: the message box path and the modeless path with its host
// window of class "QXMonitor".
#pragma once

#include <cstdint>

#include "printing/ui/alertmon/mon_handle.h"

namespace alertmon {

inline constexpr char kHostClass[] = "QXMonitor";
inline constexpr char kHostTitle[] = "Mon Dialog Window";

// The alert's message box owned by `owner`: the button (widened from 16 bits
// with its sign), 255 when alertbox or the texts are missing.
std::int32_t ShowAlertBox(HWND owner, std::uint32_t code, const std::uint8_t (&capability)[13]);
// Registers the host window class once; false when that fails.
bool RegisterHostClass();

}  // namespace alertmon
