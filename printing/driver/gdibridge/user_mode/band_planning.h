// The band planning's cycle: NEXTBAND moves the current page from its
// scanning pass (state 0 to 1) through its plan into its recording pass (1 to
// 2) and ends it (2 to 0, the next page current); the resets of the driver
// and page data; the printer's default pens.
#pragma once

#include <cstdint>

#include "printing/driver/devmode/nt_devmode.h"
#include "printing/driver/gdibridge/user_mode/device_context.h"

namespace gdibridge {

// 1 on success, else -1 to -5.
std::int16_t ControlNEXTBAND(DeviceContext* context, std::int16_t point[2], std::int16_t rect[4]);
// Always 0.
std::int32_t ResetDriverData(DeviceContext* context);
std::int32_t ResetPageData(DeviceContext* context);
// The default pen combination of the printer's capability file (its basic
// information's pens): 0, or the capability file's error.
std::int32_t GetPenInfo(VPCapabilities* capabilities, const NTDEVMODE* devmode, std::uint16_t* pens,
                        CSPerPrinter* printer);

}  // namespace gdibridge
