// The nearest-class search of resolution synthesis.
#include "printing/plugins/upscaler/trained_model.h"

namespace upscaler {
namespace {

constexpr float kInitialBest = 1e11f;
constexpr float kCloseEnough = 2.0f;

}  // namespace

int NearestClass(const ClassPointers& model, const float f[kFeatureCount]) {
  float best = kInitialBest;
  int chosen = 0;
  for (int k = 0; k < kClassCount; ++k) {
    const float* c = model.centroid[k];
    float d = (f[0] - c[0]) * (f[0] - c[0]) + (f[1] - c[1]) * (f[1] - c[1]) + (f[2] - c[2]) * (f[2] - c[2]);
    // The other five terms are squares and can only add, so a partial sum not below the best
    // already rules the class out.
    if (!(d < best)) continue;
    for (int i = 3; i < kFeatureCount; ++i) d += (f[i] - c[i]) * (f[i] - c[i]);
    if (d < best) {
      best = d;
      chosen = k;
      // The first class this close ends the search even if a later one is nearer, so table order
      // matters.
      if (d < kCloseEnough) break;
    }
  }
  return chosen;
}

}  // namespace upscaler
