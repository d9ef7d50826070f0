// The user-mode start and end of a job: the handlers of the start-of-document
// and start-of-page packets, the job's clean-up, and Disable, which takes a
// device context apart. The spooler-side entries are in spooler_calls.h.
#pragma once

#include <cstdint>

#include "printing/driver/gdibridge/user_mode/device_context.h"

namespace gdibridge {

// 1 on success, 0 on failure (reported).
std::int32_t UMStartDoc(DeviceContext* context);
std::int32_t UMStartPage(DeviceContext* context);
// 0 or the first negative error; the port is marked not busy on every path.
std::int32_t CleanupNTJob(DeviceContext* context);
// Releases an earlier resolution-synthesis state and makes one when
// "ImageSharpening" is on, the page's print quality is 0, the processor is
// an Intel-class one with floating point and the system is of the 9x or NT
// family.
void StartResolutionSynthesis(DeviceContext* context);
// Always 1; an invalid context (mark not 775) is left alone.
std::int32_t Disable(DeviceContext* context);

}  // namespace gdibridge
