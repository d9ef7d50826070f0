// The peeks of the colour copy processor's pipelines. The image processor
// calls a step's peek with its own handle; the caller knows only ours, so
// each peek is put behind a stand-in that hands the caller's peek our handle
// (the one the caller's client data and chained pipelines are reached by).
#pragma once

#include <vector>

#include "platform/imageproc/imageproc.h"

namespace colorpcl {

// The most steps whose peeks can be stood in for.
inline constexpr std::size_t kMaxPeekSteps = 16;

// Puts the stand-ins into `steps` (the caller's peeks are kept for Register).
// False for a list longer than kMaxPeekSteps.
struct CallerPeeks {
  std::vector<IpPeek> read, write;
};
bool StandInPeeks(std::vector<IpStep>& steps, CallerPeeks& kept);
// From now on the image processor's pipeline `inner` reaches `kept` as
// pipeline `outer`; Forget ends that.
void RegisterPeeks(IpHandle inner, IpHandle outer, CallerPeeks kept);
void ForgetPeeks(IpHandle inner);

}  // namespace colorpcl
