// A colour fax's samples judged as a person would see them: T.42 CIELAB (L*
// 0..100, a* -85..85, b* -75..125 in 8 bits, D50) to sRGB and back, worked
// out here from the CIE formulas, the sRGB standard's D65 matrices and the
// Bradford adaptation between D65 and D50; and a colour fax page made by
// ImageMagick from such samples, stored as they are.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "devgate/tests/fax_jpeg_fixture.h"

namespace devgate::test {

namespace t42 {
constexpr double kD50[3] = {0.9642, 1.0, 0.8249};
constexpr double kBradfordToD65[3][3] = {
    {0.9555766, -0.0230393, 0.0631636}, {-0.0282895, 1.0099416, 0.0210077}, {0.0122982, -0.0204830, 1.3299098}};
constexpr double kBradfordToD50[3][3] = {
    {1.0478112, 0.0228866, -0.0501270}, {0.0295424, 0.9904844, -0.0170491}, {-0.0092345, 0.0150436, 0.7521316}};
constexpr double kXyzToSrgb[3][3] = {{3.2406, -1.5372, -0.4986}, {-0.9689, 1.8758, 0.0415}, {0.0557, -0.2040, 1.0570}};
constexpr double kSrgbToXyz[3][3] = {{0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}};

inline void Apply(const double m[3][3], const double in[3], double out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
}
inline std::uint8_t Byte(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }
}  // namespace t42

// One pixel of T.42 samples as sRGB.
inline void T42ToRgb(const std::uint8_t* lab, std::uint8_t* rgb) {
  double l = lab[0] * 100.0 / 255.0, a = lab[1] * 170.0 / 255.0 - 21760.0 / 255.0,
         b = lab[2] * 200.0 / 255.0 - 19200.0 / 255.0;
  double fy = (l + 16) / 116, f[3] = {fy + a / 500, fy, fy - b / 200}, d50[3], d65[3], linear[3];
  for (int i = 0; i < 3; ++i) d50[i] = t42::kD50[i] * (f[i] > 6.0 / 29 ? f[i] * f[i] * f[i] : 3 * 36.0 / 841 * (f[i] - 4.0 / 29));
  t42::Apply(t42::kBradfordToD65, d50, d65);
  t42::Apply(t42::kXyzToSrgb, d65, linear);
  for (int i = 0; i < 3; ++i) {
    double v = std::clamp(linear[i], 0.0, 1.0);
    rgb[i] = t42::Byte(255 * (v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055));
  }
}

// One sRGB pixel as T.42 samples.
inline void RgbToT42(const std::uint8_t* rgb, std::uint8_t* lab) {
  double linear[3], d65[3], d50[3], f[3];
  for (int i = 0; i < 3; ++i) {
    double v = rgb[i] / 255.0;
    linear[i] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  }
  t42::Apply(t42::kSrgbToXyz, linear, d65);
  t42::Apply(t42::kBradfordToD50, d65, d50);
  for (int i = 0; i < 3; ++i) {
    double t = d50[i] / t42::kD50[i];
    f[i] = t > 216.0 / 24389 ? std::cbrt(t) : t * 841 / 108 + 4.0 / 29;
  }
  lab[0] = t42::Byte((116 * f[1] - 16) * 2.55);
  lab[1] = t42::Byte(500 * (f[0] - f[1]) * 1.5 + 128);
  lab[2] = t42::Byte(200 * (f[1] - f[2]) * 1.275 + 96);
}

// A whole picture through one of the two.
inline Picture Converted(Picture p, void (*convert)(const std::uint8_t*, std::uint8_t*)) {
  for (std::size_t i = 0; i + 2 < p.samples.size(); i += 3) {
    std::uint8_t in[3] = {p.samples[i], p.samples[i + 1], p.samples[i + 2]};
    convert(in, &p.samples[i]);
  }
  return p;
}

// A colour fax page the device kept (marked as untransformed, so djpeg gives
// its T.42 samples) as sRGB.
inline Picture DjpegT42(const std::string& path) {
  Picture p = Djpeg(path);
  return p.channels == 3 ? Converted(p, T42ToRgb) : p;
}

// A colour fax page of the sRGB picture `rgb` in T.42 samples, written by
// ImageMagick to `jpg` as a baseline JPEG at `quality` (the standard tables,
// no optimised Huffman tables) that stores the samples as they are.
inline bool WriteT42Jpeg(const Picture& rgb, const std::string& ppm, const std::string& jpg, int quality) {
  WritePnm(ppm, Converted(rgb, RgbToT42));
  std::string command = "convert " + ppm + " -set colorspace YCbCr -define jpeg:optimize-coding=false -quality " +
                        std::to_string(quality) + " " + jpg;
  return std::system(command.c_str()) == 0;
}

}  // namespace devgate::test
