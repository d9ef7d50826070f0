#include "devsupport/codecbox/jpeg/dct.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "devsupport/codecbox/jpeg/tables.h"

namespace codecbox {
namespace {

// a_0 = 1, a_k = sqrt(2) cos(k pi / 16): the scale of the AAN outputs.
double AanScale(int k) { return k == 0 ? 1.0 : std::sqrt(2.0) * std::cos(k * M_PI / 16.0); }

// Forward constants in 14-bit fixed point.
constexpr std::int32_t kF0707 = 11585;  // 0.707106781
constexpr std::int32_t kF0382 = 6270;   // 0.382683433
constexpr std::int32_t kF0541 = 8867;   // 0.541196100
constexpr std::int32_t kF1306 = 21406;  // 1.306562965
inline std::int32_t FMul(std::int32_t x, std::int32_t c) { return (x * c + (1 << 13)) >> 14; }

// Inverse constants over 8192. The dequantised coefficients are kept within
// +-2^14 and the first pass's results within +-2^15 (valid data stays far
// inside both), so every product fits in 32 bits.
constexpr std::int32_t kI1414 = 11585;  // 1.414213562
constexpr std::int32_t kI1082 = 8867;   // 1.082392200
constexpr std::int32_t kI2613 = 21407;  // 2.613125930
constexpr std::int32_t kI0765 = 6270;   // 0.765366865
inline std::int32_t IMul(std::int32_t x, std::int32_t c) { return (x * c + (1 << 12)) >> 13; }

// One 8-point forward pass over d[0], d[step], ... d[7 * step].
inline void Forward8(std::int32_t* d, int step) {
  const std::int32_t tmp0 = d[0] + d[7 * step], tmp7 = d[0] - d[7 * step];
  const std::int32_t tmp1 = d[step] + d[6 * step], tmp6 = d[step] - d[6 * step];
  const std::int32_t tmp2 = d[2 * step] + d[5 * step], tmp5 = d[2 * step] - d[5 * step];
  const std::int32_t tmp3 = d[3 * step] + d[4 * step], tmp4 = d[3 * step] - d[4 * step];
  // Even part.
  const std::int32_t tmp10 = tmp0 + tmp3, tmp13 = tmp0 - tmp3;
  const std::int32_t tmp11 = tmp1 + tmp2, tmp12 = tmp1 - tmp2;
  d[0] = tmp10 + tmp11;
  d[4 * step] = tmp10 - tmp11;
  const std::int32_t z1 = FMul(tmp12 + tmp13, kF0707);
  d[2 * step] = tmp13 + z1;
  d[6 * step] = tmp13 - z1;
  // Odd part.
  const std::int32_t o10 = tmp4 + tmp5, o11 = tmp5 + tmp6, o12 = tmp6 + tmp7;
  const std::int32_t z5 = FMul(o10 - o12, kF0382);
  const std::int32_t z2 = FMul(o10, kF0541) + z5;
  const std::int32_t z4 = FMul(o12, kF1306) + z5;
  const std::int32_t z3 = FMul(o11, kF0707);
  const std::int32_t z11 = tmp7 + z3, z13 = tmp7 - z3;
  d[5 * step] = z13 + z2;
  d[3 * step] = z13 - z2;
  d[step] = z11 + z4;
  d[7 * step] = z11 - z4;
}

// One 8-point inverse pass from in[0], in[inStep], ... into out likewise.
inline void Inverse8(const std::int32_t* in, int inStep, std::int32_t* out, int outStep) {
  // Even part.
  const std::int32_t e10 = in[0] + in[4 * inStep], e11 = in[0] - in[4 * inStep];
  const std::int32_t e13 = in[2 * inStep] + in[6 * inStep];
  const std::int32_t e12 = IMul(in[2 * inStep] - in[6 * inStep], kI1414) - e13;
  const std::int32_t t0 = e10 + e13, t3 = e10 - e13, t1 = e11 + e12, t2 = e11 - e12;
  // Odd part.
  const std::int32_t z13 = in[5 * inStep] + in[3 * inStep], z10 = in[5 * inStep] - in[3 * inStep];
  const std::int32_t z11 = in[inStep] + in[7 * inStep], z12 = in[inStep] - in[7 * inStep];
  const std::int32_t t7 = z11 + z13;
  const std::int32_t t11 = IMul(z11 - z13, kI1414);
  const std::int32_t z5 = IMul(z10 + z12, kI0765);
  const std::int32_t t10 = -IMul(z10, kI1082) - z5;
  const std::int32_t t12 = IMul(z12, kI2613) - z5;
  const std::int32_t t6 = t12 - t7, t5 = t11 - t6, t4 = t10 + t5;
  out[0] = t0 + t7;
  out[7 * outStep] = t0 - t7;
  out[outStep] = t1 + t6;
  out[6 * outStep] = t1 - t6;
  out[2 * outStep] = t2 + t5;
  out[5 * outStep] = t2 - t5;
  out[4 * outStep] = t3 + t4;
  out[3 * outStep] = t3 - t4;
}

// The same pass when only in[0] and in[step] may be nonzero (most blocks of
// a page): the terms of the other inputs are exactly 0, so the result is the
// full pass's.
inline void Inverse8FirstTwo(std::int32_t in0, std::int32_t in1, std::int32_t* out, int outStep) {
  const std::int32_t t7 = in1;
  const std::int32_t t11 = IMul(in1, kI1414);
  const std::int32_t z5 = IMul(in1, kI0765);
  const std::int32_t t10 = -z5;
  const std::int32_t t12 = IMul(in1, kI2613) - z5;
  const std::int32_t t6 = t12 - t7, t5 = t11 - t6, t4 = t10 + t5;
  out[0] = in0 + t7;
  out[7 * outStep] = in0 - t7;
  out[outStep] = in0 + t6;
  out[6 * outStep] = in0 - t6;
  out[2 * outStep] = in0 + t5;
  out[5 * outStep] = in0 - t5;
  out[4 * outStep] = in0 + t4;
  out[3 * outStep] = in0 - t4;
}

// Samples from the second pass's results: (x + 4112) >> 5 within 0..255.
inline std::uint8_t Sample(std::int32_t x) {
  const std::int32_t v = (x + 4112) >> 5;
  return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

}  // namespace

void JpegForwardDct(const std::uint8_t* samples, int stride, std::int32_t* out) {
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) out[8 * y + x] = samples[y * stride + x] - 128;
  for (int y = 0; y < 8; ++y) Forward8(out + 8 * y, 1);
  for (int x = 0; x < 8; ++x) Forward8(out + x, 8);
}

void JpegQuantizer::Build(const std::array<std::uint8_t, 64>& table) {
  for (int i = 0; i < 64; ++i) {
    const int n = kJpegZigzagToNatural[i];
    int q = table[i];
    if (i == 63 && q < 2) q = 2;
    const double r = 32768.0 / (8.0 * AanScale(n / 8) * AanScale(n % 8) * q);
    reciprocal_[i] = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::lround(r)));
    zeroBelow_[i] = 16384 / reciprocal_[i];
  }
}

void JpegQuantizer::Quantize(const std::int32_t* c, std::int16_t* zz) const {
  zz[0] = static_cast<std::int16_t>((c[0] * reciprocal_[0] + 16384) >> 15);
  for (int i = 1; i < 64; ++i) {
    const std::int32_t v = c[kJpegZigzagToNatural[i]];
    const std::int32_t a = v < 0 ? -v : v;
    if (a <= zeroBelow_[i]) {
      zz[i] = 0;
      continue;
    }
    const std::int32_t q = (a * reciprocal_[i] + 16384) >> 15;
    zz[i] = static_cast<std::int16_t>(v < 0 ? -q : q);
  }
}

void JpegBuildDequant(const std::uint16_t* tableZigzag, std::int32_t* dequantNatural) {
  for (int i = 0; i < 64; ++i) {
    const int n = kJpegZigzagToNatural[i];
    dequantNatural[n] = static_cast<std::int32_t>(
        std::lround(tableZigzag[i] * AanScale(n / 8) * AanScale(n % 8) / 8.0 * 65536.0));
  }
}

void JpegInverseDcOnly(std::int32_t dc, std::uint8_t* out, int stride) {
  const int v = std::clamp((dc + 4112) >> 5, 0, 255);
  for (int y = 0; y < 8; ++y) std::memset(out + y * stride, v, 8);
}

void JpegInverseDctFirstRow(const std::int32_t* c, std::uint8_t* out, int stride) {
  // Every column holds only its first coefficient, so the first pass passes
  // the row through to all eight rows, and they all come out alike.
  std::int32_t row[8];
  if ((c[2] | c[3] | c[4] | c[5] | c[6] | c[7]) == 0)
    Inverse8FirstTwo(c[0], c[1], row, 1);
  else
    Inverse8(c, 1, row, 1);
  std::uint8_t samples[8];
  for (int x = 0; x < 8; ++x) samples[x] = Sample(row[x]);
  for (int y = 0; y < 8; ++y) std::memcpy(out + y * stride, samples, 8);
}

void JpegInverseDct(std::int32_t* c, std::uint8_t* out, int stride) {
  std::int32_t work[64];
  for (int x = 0; x < 8; ++x) {
    const std::int32_t* col = c + x;
    const std::int32_t high = col[16] | col[24] | col[32] | col[40] | col[48] | col[56];
    if ((high | col[8]) == 0) {
      for (int y = 0; y < 8; ++y) work[8 * y + x] = col[0];
      continue;
    }
    if (high == 0)
      Inverse8FirstTwo(col[0], col[8], work + x, 8);
    else
      Inverse8(col, 8, work + x, 8);
    for (int y = 0; y < 8; ++y) work[8 * y + x] = std::clamp(work[8 * y + x], -(1 << 15), 1 << 15);
  }
  // Second pass into `res`; the samples are formed from all 64 at once, a
  // loop the compiler turns into vector code.
  std::int32_t res[64];
  for (int y = 0; y < 8; ++y) {
    const std::int32_t* w = work + 8 * y;
    std::int32_t* r = res + 8 * y;
    const std::int32_t high = w[2] | w[3] | w[4] | w[5] | w[6] | w[7];
    if ((high | w[1]) == 0) {
      for (int x = 0; x < 8; ++x) r[x] = w[0];
    } else if (high == 0) {
      Inverse8FirstTwo(w[0], w[1], r, 1);
    } else {
      Inverse8(w, 1, r, 1);
    }
  }
  std::uint8_t samples[64];
  for (int i = 0; i < 64; ++i) samples[i] = static_cast<std::uint8_t>(std::clamp((res[i] + 4112) >> 5, 0, 255));
  for (int y = 0; y < 8; ++y) std::memcpy(out + y * stride, samples + 8 * y, 8);
}

}  // namespace codecbox
