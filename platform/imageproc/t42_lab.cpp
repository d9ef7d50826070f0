// Conversions between sRGB and the T.42 coding of CIELAB (t42_lab.h).
#include "platform/imageproc/t42_lab.h"

#include <algorithm>
#include <cmath>

namespace imageproc {
namespace {

// sRGB's primaries adapted to D50 (Bradford): linear RGB to XYZ and back.
// Each row of the first sums to the D50 white below.
constexpr double kToXyz[3][3] = {{0.4360747, 0.3850649, 0.1430804},
                                 {0.2225045, 0.7168786, 0.0606169},
                                 {0.0139322, 0.0971045, 0.7141733}};
// The inverse of kToXyz, so the two change together or round trips drift. Applied to kWhite, each
// row gives 1.0: 3.02173 - 1.61687 - 0.40486 for red.
constexpr double kToRgb[3][3] = {{3.1338561, -1.6168667, -0.4906146},
                                 {-0.9787684, 1.9161415, 0.0334540},
                                 {0.0719453, -0.2289914, 1.4052427}};
constexpr double kWhite[3] = {0.96422, 1.0, 0.82521};

// CIE's cube root with its linear part near black, and its inverse.
constexpr double kEpsilon = 216.0 / 24389.0, kKappa = 24389.0 / 27.0;
// Both branches give 6/29 at kEpsilon, so the curve has no jump there; t = 0 gives 16/116, which
// makes L* 0.
double LabF(double t) { return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0; }
// An f below 16/116 comes out negative; FromLinear's clamp takes care of that after the matrix.
double LabFInverse(double f) {
  double cube = f * f * f;
  return cube > kEpsilon ? cube : (116.0 * f - 16.0) / kKappa;
}

double ToLinear(double v) {
  v /= 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double FromLinear(double v) {
  v = std::clamp(v, 0.0, 1.0);
  return 255.0 * (v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055);
}

// Clamps before narrowing, as a plain cast would wrap: b* -112.03 codes to -47, which would become
// 209 instead of 0.
std::uint8_t Sample(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

void SrgbToT42Lab(const double rgb[3], std::uint8_t lab[3]) {
  double linear[3], f[3];
  for (int i = 0; i < 3; ++i) linear[i] = ToLinear(std::clamp(rgb[i], 0.0, 255.0));
  for (int i = 0; i < 3; ++i)
    f[i] = LabF((kToXyz[i][0] * linear[0] + kToXyz[i][1] * linear[1] + kToXyz[i][2] * linear[2]) / kWhite[i]);
  // Equal f values, as any neutral has, cancel in a and b and leave only the offsets 128 and 96.
  double l = 116.0 * f[1] - 16.0, a = 500.0 * (f[0] - f[1]), b = 200.0 * (f[1] - f[2]);
  // Red, L* 54.29 a* 80.80 b* 69.89, gives 138.4, 249.2 and 185.1, stored as 138, 249 and 185.
  lab[0] = Sample(l * 255.0 / 100.0);
  lab[1] = Sample(a * 255.0 / 170.0 + 128.0);
  lab[2] = Sample(b * 255.0 / 200.0 + 96.0);
}

void T42LabToSrgb(const std::uint8_t lab[3], double rgb[3]) {
  double l = lab[0] * 100.0 / 255.0, a = (lab[1] - 128.0) * 170.0 / 255.0, b = (lab[2] - 96.0) * 200.0 / 255.0;
  double fy = (l + 16.0) / 116.0;
  // Solves the forward formulas for the other two f values: a = 500 (fx - fy) and b = 200 (fy -
  // fz).
  double xyz[3] = {kWhite[0] * LabFInverse(fy + a / 500.0), kWhite[1] * LabFInverse(fy),
                   kWhite[2] * LabFInverse(fy - b / 200.0)};
  for (int i = 0; i < 3; ++i) rgb[i] = FromLinear(kToRgb[i][0] * xyz[0] + kToRgb[i][1] * xyz[1] + kToRgb[i][2] * xyz[2]);
}

void SrgbToT42Lab(const std::uint8_t rgb[3], std::uint8_t lab[3]) {
  const double in[3] = {double(rgb[0]), double(rgb[1]), double(rgb[2])};
  SrgbToT42Lab(in, lab);
}

void T42LabToSrgb(const std::uint8_t lab[3], std::uint8_t rgb[3]) {
  // The double array selects the unrounded overload; a byte array here would make the function
  // call itself.
  double out[3];
  T42LabToSrgb(lab, out);
  for (int i = 0; i < 3; ++i) rgb[i] = Sample(out[i]);
}

}  // namespace imageproc
