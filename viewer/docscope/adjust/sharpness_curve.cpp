// The sharpness curve.
#include "viewer/docscope/adjust/sharpness_curve.h"

#include <algorithm>
#include <cmath>

namespace docscope::adjust {

namespace {
// Shifts and rescales the logistic function so that 0 stays 0 and ±100 stays ±100.
double Sigmoid(double t) { return 1.0 / (1.0 + std::exp(-t)); }
}  // namespace

int SharpnessCurve(int amount, double steepness) {
  const int a = std::clamp(amount, -100, 100);
  // At steepness 4, amount 10 gives 20.47, rounded to 20.
  const double r = 100.0 * (Sigmoid(steepness * a / 100.0) - 0.5) / (Sigmoid(steepness) - 0.5);
  const int rounded = static_cast<int>(r >= 0 ? r + 0.5 : r - 0.5);
  return std::clamp(rounded, -100, 100);
}

}  // namespace docscope::adjust
