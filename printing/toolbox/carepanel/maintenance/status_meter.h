// The status meter "QXVStatusMeter": a bar filled from the left in
// proportion to a position within a range, the percentage centred on it in
// exchanged colours over the filled part. Range and position are 16-bit
// signed values kept once per process, shared by every meter window.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/wintypes.h"

namespace carepanel {

inline constexpr const char* kStatusMeterClass = "QXVStatusMeter";
enum StatusMeterMessage : UINT {
  kMeterSetRange = 1024,     // wParam: the range (its low 16 bits)
  kMeterGetRange = 1025,     // result: the range, sign-extended
  kMeterSetPosition = 1026,  // wParam: the position (its low 16 bits)
  kMeterGetPosition = 1027,  // result: the position, sign-extended
};
inline constexpr LRESULT kMeterDialogCode = 256;

}  // namespace carepanel

// Registers the class (global, redrawn on size changes, the arrow cursor)
// unless the instance or a global class has it: nonzero on success.
extern "C" BOOL InitUIMeter(HINSTANCE instance);
