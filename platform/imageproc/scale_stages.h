// The resampling stages: X_SCALE (factors given) and X_THUMB (a target width).
#pragma once

#include "platform/imageproc/stage.h"

namespace imageproc {

std::unique_ptr<Stage> MakeScale(const IpStep& step);
std::unique_ptr<Stage> MakeThumb(const IpStep& step);

}  // namespace imageproc
