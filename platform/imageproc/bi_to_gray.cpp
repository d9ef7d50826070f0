// X_BI_2_GRAY: bi-level rows (1 for black) to grey or colour rows.
// Parameters: 0 the output bits, 8 or 24 (0 means 8); 1 the value of a
// white pixel and 2 that of a black one, as 0xCCBBAA00: the first sample in
// bits 8-15, the second in 16-23, the third in 24-31 (the first alone for
// grey). So the fax lists' black 0x60800000 is L 0, a 128, b 96, T.42's
// neutral black. 0 in both gives white 0xFFFFFF00 and black 0.
#include <vector>

#include "platform/imageproc/pixel_stages.h"

namespace imageproc {
namespace {

class BiToGray : public RowStage {
 public:
  explicit BiToGray(const IpStep& step) : bits_(step.params[0] ? step.params[0] : 8) {
    DWORD white = step.params[1], black = step.params[2];
    if (white == 0 && black == 0) white = 0xFFFFFF00;
    for (int i = 0; i < 3; ++i) {
      white_[i] = static_cast<std::uint8_t>(white >> (8 + 8 * i));
      black_[i] = static_cast<std::uint8_t>(black >> (8 + 8 * i));
    }
  }

  bool Configure(const IpTraits& in, IpTraits* out) override {
    if (in.bits != 1 || (bits_ != 8 && bits_ != 24)) return false;
    out->bits = static_cast<LONG>(bits_);
    out->components = bits_ == 24 ? 3 : 1;
    row_.resize(RowBytes(*out));
    return true;
  }

  void Row(const std::uint8_t* row) override {
    std::size_t width = bits_ / 8;
    for (LONG x = 0; x < in_.pixels; ++x) {
      bool black = (row[x / 8] & (0x80 >> (x % 8))) != 0;
      const std::uint8_t* value = black ? black_ : white_;
      for (std::size_t c = 0; c < width; ++c) row_[static_cast<std::size_t>(x) * width + c] = value[c];
    }
    Emit(row_.data(), row_.size());
  }

 private:
  DWORD bits_;
  std::uint8_t white_[3] = {}, black_[3] = {};
  std::vector<std::uint8_t> row_;
};

}  // namespace

std::unique_ptr<Stage> MakeBiToGray(const IpStep& step) { return std::make_unique<BiToGray>(step); }

}  // namespace imageproc
