// What the job's start, pages and clean-up use of the band planning: the
// NEXTBAND step, the resets of the driver and page data, and the printer's
// default pens.
//
// ControlNEXTBAND plans nothing yet: it answers 1, so pages and their drawing
// flow through the dispatcher without being recorded.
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
