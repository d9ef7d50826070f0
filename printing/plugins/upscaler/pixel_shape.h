// How resolution synthesis reads the neighbourhood of one source pixel: which
// planes are flat around it, and the shape of the brightness around it. The
// doubling and the model's trainer share these, so that the trainer sees
// exactly the pixels that reach the trained classes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "printing/plugins/upscaler/trained_model.h"

namespace upscaler {

inline constexpr int kMargin = 2;
inline constexpr int kFlatThreshold[3] = {25, 13, 68};  // red, green, blue
inline constexpr int kReplicateRange = 15;
inline constexpr int kInterpolateRange = 55;
inline constexpr int kZerosForReplication = 5;
inline constexpr float kNormalisationExponent = -0.375f;

// Fixed interpolation weights: the centre, the two sides nearest the output
// pixel, the two far sides, and each of the four diagonals.
inline constexpr float kCentreWeight = 1.44f;
inline constexpr float kNearWeight = 0.12f;
inline constexpr float kFarWeight = -0.3f;
inline constexpr float kDiagonalWeight = -0.02f;

// The five rows around source row r of one plane (in[2] is row r), and the
// two output rows of its blocks.
struct PlaneRows {
  const std::uint8_t* in[5];
  std::uint8_t* out[2];
};

// A plane is flat when no value of the 3 x 3 neighbourhood lies as far as its
// threshold above or below the centre.
inline bool IsFlat(const PlaneRows& p, int c, int plane) {
  const std::uint8_t* a = p.in[1] + c - 1;
  const std::uint8_t* m = p.in[2] + c - 1;
  const std::uint8_t* z = p.in[3] + c - 1;
  const int lo = std::min({a[0], a[1], a[2], m[0], m[1], m[2], z[0], z[1], z[2]});
  const int hi = std::max({a[0], a[1], a[2], m[0], m[1], m[2], z[0], z[1], z[2]});
  const int v = m[1];
  return hi - v < kFlatThreshold[plane] && v - lo < kFlatThreshold[plane];
}

inline int Brightness(const PlaneRows* p, int dy, int x) {
  return ((5 * p[1].in[dy][x] + 2 * p[0].in[dy][x] + p[2].in[dy][x]) * 32) >> 8;
}

enum class Shape { kReplicate, kInterpolate, kClassify };

// The 8 brightness differences of the neighbours to the centre (top left,
// top, top right, left, right, bottom left, bottom, bottom right) and the
// shape they make: a small range, many zeros or one repeated value
// replicate; a moderate range interpolates; the rest is classified, with
// the features normalised by S^-0.375 (S their sum of squares).
inline Shape ShapeOf(const PlaneRows* p, int c, float normalised[kFeatureCount]) {
  const int centre = Brightness(p, 2, c);
  static constexpr int kAt[kFeatureCount][2] = {{1, -1}, {1, 0}, {1, 1}, {2, -1}, {2, 1}, {3, -1}, {3, 0}, {3, 1}};
  int features[kFeatureCount];
  int maxF = -300, minF = 300, s = 0, zeros = 0, nonZero = 0, repeats = 0, current = 0;
  for (int i = 0; i < kFeatureCount; ++i) {
    const int f = Brightness(p, kAt[i][0], c + kAt[i][1]) - centre;
    features[i] = f;
    maxF = std::max(maxF, f);
    minF = std::min(minF, f);
    s += f * f;
    if (f == 0) {
      ++zeros;
      continue;
    }
    ++nonZero;
    // A new value restarts the count; zeros do not interrupt it.
    repeats = f == current ? repeats + 1 : 1;
    current = f;
  }
  if (maxF - minF < kReplicateRange || zeros >= kZerosForReplication || repeats == nonZero) return Shape::kReplicate;
  if (maxF - minF < kInterpolateRange) return Shape::kInterpolate;
  const float scale = s == 0 ? 0.0f : std::pow(static_cast<float>(s), kNormalisationExponent);
  for (int i = 0; i < kFeatureCount; ++i) normalised[i] = static_cast<float>(features[i]) * scale;
  return Shape::kClassify;
}

}  // namespace upscaler
