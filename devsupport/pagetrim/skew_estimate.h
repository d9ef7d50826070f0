// At the end of a page: the skew angle from the borders' accumulated slopes and
// the content box on the straightened canvas.
#pragma once

#include "devsupport/pagetrim/edge_tracker.h"

namespace pagetrim {

struct CropBox {
  int top = -1, left = -1, bottom = -1, right = -1;
};

struct SkewEstimate {
  double angleDegrees = 0;  // handed to the rotation; positive turns counter-clockwise
  CropBox box;
  bool rejected = false;    // the borders disagree: no rotation
  long long sumDy = 0;      // both sides together
};

// Ends the page of `tracker` (rows() rows received) and estimates.
SkewEstimate EstimateBoxAndSkew(EdgeTracker& tracker);

}  // namespace pagetrim
