// The day stamp some printers take in their job header: days since the start
// of 1994 in 365-day years (leap days are not counted, as the printer counts
// them), 1 January 1994 being day 1; 0 before 1994.
#pragma once

#include <cstdint>

namespace jobwrap {
std::uint16_t DayStamp(int year, int month, int dayOfMonth);
}
