// NT_FillOutDC: the device context filled from the devmode of a
// start-of-document packet, at the first start of a document (with the
// job's port chosen) or after a device reset.
#pragma once

#include <cstdint>

#include "printing/driver/devmode/nt_devmode.h"
#include "printing/driver/gdibridge/user_mode/device_context.h"

namespace gdibridge {

inline constexpr std::uint32_t kFillFirstStart = 0x1;  // also: no other job may hold the port
inline constexpr std::uint32_t kFillReset = 0x10;

// 0 or a negative error: -15 when the port is held by another job (on a
// pooled printer: every port), -16 when the port buffers cannot be had.
std::int32_t NT_FillOutDC(DeviceContext* context, NTDEVMODE devmode, std::uint32_t flags);
// Overwrites the devmode with the colour-fax settings.
void SetColorFaxPrintDevModeNT(NTDEVMODE* devmode);

}  // namespace gdibridge
