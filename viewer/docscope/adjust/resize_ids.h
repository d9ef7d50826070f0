// The Resize, Advanced Resize and Adjust Sharpness dialogs' numbers.
#pragma once

#include "platform/windows.h"

namespace docscope::adjust {

// Templates and help links.
inline constexpr UINT kIddResize = 3490, kIddAdvancedResize = 3461, kIddSharpness = 3514;
inline constexpr DWORD kHelpResize = 7018, kHelpAdvancedResize = 7020, kHelpSharpness = 7026;

// Resize's controls.
inline constexpr UINT kIdWidthPixels = 7082, kIdHeightPixels = 7083;
inline constexpr UINT kIdWidthUnits = 7609, kIdHeightUnits = 7611;
inline constexpr UINT kIdWidthPercent = 7089, kIdHeightPercent = 7090;
inline constexpr UINT kIdWidthPercentSpin = 7628, kIdHeightPercentSpin = 7629;
inline constexpr UINT kIdWidthSpin = 7630, kIdHeightSpin = 7631;
inline constexpr UINT kIdUnits = 7613, kIdRetainAspect = 7088, kIdEstimate = 7091, kIdAdvanced = 7180;
// Advanced Resize's.
inline constexpr UINT kIdHorizontalDpi = 7020, kIdVerticalDpi = 7023, kIdResampleOn = 7177, kIdResampleOff = 7178;
// Adjust Sharpness's.
inline constexpr UINT kIdSharpnessSlider = 7170, kIdSharpnessEdit = 7171, kIdSharpnessStrip = 7191;
inline constexpr UINT kIdbSharpnessStrip = 3506;

// The unit names' strings.
inline constexpr UINT kIdsInches = 7614, kIdsPixels = 7615, kIdsCm = 7616;

// Where a failure is reported from.
inline constexpr long kCtxResize = 900200;
inline constexpr long kCtxSharpness = 1100200, kCtxSharpnessPreviewCopy = 1100300, kCtxSharpnessPreview = 1100301;

// The update hint of a resized page.
inline constexpr LPARAM kHintPageResized = 2;

}  // namespace docscope::adjust
