// X_TABLE: maps every sample of grey or colour rows through a tone curve.
// Parameter 0 names the curve, parameter 1 its values:
//   2  gamma: 1 the exponent's inverse in 16.16 (0x10000 keeps the page;
//      above it lightens, below darkens): out = 255 (in / 255)^(65536 / p1)
//   6  levels: 1 holds two 16-bit amounts, the low half cut at the black
//      end and the high half at the white end; what lies between is
//      stretched over the whole range
// Any other curve, or values that make no curve, refuse the page.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/imageproc/pixel_stages.h"

namespace imageproc {
namespace {

constexpr DWORD kCurveGamma = 2;
constexpr DWORD kCurveLevels = 6;

bool BuildCurve(DWORD curve, DWORD value, std::array<std::uint8_t, 256>& map) {
  if (curve == kCurveGamma) {
    if (value == 0) return false;
    double exponent = 65536.0 / value;
    for (int i = 0; i < 256; ++i)
      map[static_cast<std::size_t>(i)] =
          static_cast<std::uint8_t>(std::clamp(std::lround(255.0 * std::pow(i / 255.0, exponent)), 0L, 255L));
    return true;
  }
  if (curve == kCurveLevels) {
    int black = static_cast<int>(value & 0xFFFF), white = 255 - static_cast<int>(value >> 16);
    if (black >= white) return false;
    for (int i = 0; i < 256; ++i) {
      long v = std::lround(255.0 * (i - black) / (white - black));
      map[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::clamp(v, 0L, 255L));
    }
    return true;
  }
  return false;
}

class Table : public RowStage {
 public:
  explicit Table(const IpStep& step) : curve_(step.params[0]), value_(step.params[1]) {}

  bool Configure(const IpTraits& in, IpTraits*) override {
    if (in.bits != 8 && in.bits != 24) return false;
    if (!BuildCurve(curve_, value_, map_)) return false;
    row_.resize(RowBytes(in));
    return true;
  }

  void Row(const std::uint8_t* row) override {
    for (std::size_t i = 0; i < row_.size(); ++i) row_[i] = map_[row[i]];
    Emit(row_.data(), row_.size());
  }

 private:
  DWORD curve_, value_;
  std::array<std::uint8_t, 256> map_{};
  std::vector<std::uint8_t> row_;
};

}  // namespace

std::unique_ptr<Stage> MakeTable(const IpStep& step) { return std::make_unique<Table>(step); }

}  // namespace imageproc
