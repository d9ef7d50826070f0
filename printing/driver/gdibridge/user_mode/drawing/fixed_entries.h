// The 16-bit drawing interface's entries that have fixed answers.
#pragma once

#include <cstdint>

#include "printing/driver/gdibridge/user_mode/device_context.h"

namespace gdibridge {

// The colour itself, also stored in `out` when there is one.
std::uint32_t ColorInfo(DeviceContext* context, std::uint32_t colour, std::uint32_t* out);
// One operation under two names: 1.
std::int32_t SetAttribute(DeviceContext* context, std::int32_t, std::int32_t, std::int32_t);
std::int32_t DeviceBitmap(DeviceContext* context, std::int32_t, std::int32_t, std::int32_t);
std::int32_t EnumObj(DeviceContext* context, std::int32_t, void*, void*);
std::int32_t ScanLR(DeviceContext* context, std::int16_t, std::int16_t, std::uint32_t, std::int16_t);

}  // namespace gdibridge
