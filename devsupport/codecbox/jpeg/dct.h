// The Arai-Agui-Nakajima scaled DCT in integer arithmetic, forward with the
// quantisation folded into reciprocals, inverse with the dequantisation
// premultiplied by the transform's scale.
#pragma once

#include <array>
#include <cstdint>

namespace codecbox {

// Forward: `out` (natural order) holds each coefficient scaled by
// 8 * a_u * a_v, as the quantiser expects.
void JpegForwardDct(const std::uint8_t* samples, int stride, std::int32_t* out);

class JpegQuantizer {
 public:
  // `table` in zigzag order, as written to the DQT segment.
  void Build(const std::array<std::uint8_t, 64>& table);
  // Quantises scaled coefficients (natural order) into zigzag order.
  void Quantize(const std::int32_t* coefficients, std::int16_t* zigzag) const;

 private:
  std::int32_t reciprocal_[64] = {};  // by zigzag position
  std::int32_t zeroBelow_[64] = {};
};

// Dequantisation table for the inverse transform, natural order:
// round(q * a_u * a_v / 8 * 65536).
void JpegBuildDequant(const std::uint16_t* tableZigzag, std::int32_t* dequantNatural);

// Inverse: `coefficients` are the dequantised values (natural order, the
// product with the dequantisation table shifted right by 11); writes the 8x8
// samples.
void JpegInverseDct(std::int32_t* coefficients, std::uint8_t* out, int stride);
// The same for a block whose nonzero coefficients all lie in its first row.
void JpegInverseDctFirstRow(const std::int32_t* coefficients, std::uint8_t* out, int stride);
// The same for a block whose only nonzero coefficient is the DC one.
void JpegInverseDcOnly(std::int32_t dc, std::uint8_t* out, int stride);

}  // namespace codecbox
