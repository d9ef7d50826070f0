// Fast bilevel scaling: no delay and no smoothing; each output row is the input
// row resized, repeated as the vertical factor asks.
#include <cstring>

#include "devsupport/codecbox/bilevel_rows.h"
#include "devsupport/codecbox/scaler_kinds.h"

namespace codecbox {
namespace {

class FastBilevelScaler final : public Scaler {
 public:
  FastBilevelScaler(std::uint32_t width, std::uint32_t h, std::uint32_t v, std::uint32_t outRowBytes)
      : inBytes_((width + 7) / 8), outRowBytes_(outRowBytes), h_(h), count_(v), resizer_(width, h) {}

  std::uint32_t FlushRows() const override { return 0; }

  std::uint32_t Row(const std::uint8_t* in, std::uint8_t inFlags, std::uint8_t* const* out,
                    std::uint8_t* outFlags) override {
    const std::uint32_t n = count_.Next();
    if (n == 0) return 0;
    if (inFlags & kScaleRowBlank) {
      std::memset(out[0], 0, outRowBytes_);
    } else if (h_ == kScaleOne) {
      const std::uint32_t k = inBytes_ < outRowBytes_ ? inBytes_ : outRowBytes_;
      std::memcpy(out[0], in, k);
      std::memset(out[0] + k, 0, outRowBytes_ - k);
    } else {
      resizer_.Resize(in, out[0], outRowBytes_);
    }
    for (std::uint32_t i = 0; i < n; ++i) {
      if (i > 0) std::memcpy(out[i], out[0], outRowBytes_);
      outFlags[i] = i == 0 ? inFlags : 0;  // the row's flags go with its first copy
    }
    return n;
  }

 private:
  std::uint32_t inBytes_;
  std::uint32_t outRowBytes_;
  std::uint32_t h_;
  VerticalCount count_;
  BilevelResizer resizer_;
};

}  // namespace

std::unique_ptr<Scaler> CreateFastBilevelScaler(std::uint32_t width, std::uint32_t h, std::uint32_t v,
                                                std::uint32_t outRowBytes) {
  return std::make_unique<FastBilevelScaler>(width, h, v, outRowBytes);
}

}  // namespace codecbox
