// The sharpness curve: an S-shaped map of the slider's -100 .. 100 that
// amplifies small amounts, ends at ±100 and keeps 0 at 0. The preview uses
// steepness 4, the page 5.5; the kit takes ten times the result.
#pragma once

namespace docscope::adjust {

inline constexpr double kPreviewSteepness = 4.0;
inline constexpr double kApplySteepness = 5.5;

int SharpnessCurve(int amount, double steepness);

}  // namespace docscope::adjust
