// The low-ink advisory (dialog 4706) with its ordering information (4704)
// and the choice of web access (4702).
#pragma once

#include "platform/windows.h"

namespace inkorder {

// Low-ink bits of the command line.
inline constexpr unsigned kLowInkBlack = 0x1;
inline constexpr unsigned kLowInkColour = 0x2;

// Runs the advisory modally from `module`'s resources for the low-ink
// `flags`; answers how it closed (IDOK after an order, IDCANCEL), -1 when it
// could not be shown.
INT_PTR RunAdvisory(HINSTANCE module, unsigned flags);

}  // namespace inkorder
