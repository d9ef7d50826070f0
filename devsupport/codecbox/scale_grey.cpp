// Grey and colour scaling: linear interpolation or area averaging across, and
// blending of neighbouring rows (enlarging) or weighted sums of rows (reducing)
// down. Integer arithmetic with 8-bit weights; white is 0xFF.
#include <algorithm>
#include <cstring>
#include <vector>

#include "devsupport/codecbox/scaler_kinds.h"

namespace codecbox {
namespace {

constexpr std::uint8_t kWhite = 0xFF;

class GreyScaler final : public Scaler {
 public:
  GreyScaler(std::uint32_t width, std::uint32_t channels, std::uint32_t h, std::uint32_t v,
             std::uint32_t outRowBytes)
      : width_(width), channels_(channels), h_(h), v_(v), outRowBytes_(outRowBytes), count_(v) {
    // The converter's output row decides the width: h x w >> 16 can fall a
    // pixel short of it (1001 -> 500 gave 499), which left the last column
    // white. Past the last source pixel the interpolation repeats it.
    outWidth_ = outRowBytes_ >= channels_
                    ? outRowBytes_ / channels_
                    : std::max<std::uint32_t>(1, static_cast<std::uint32_t>((static_cast<std::uint64_t>(h) * width) >> 16));
    const std::uint32_t bytes = std::max(outWidth_ * channels_, outRowBytes_);
    prev_.assign(bytes, kWhite);
    cur_.assign(bytes, kWhite);
    padded_.assign((static_cast<std::size_t>(width_) + 1) * channels_, kWhite);
    if (v_ < kScaleOne) sum_.assign(bytes, 0);
    step_ = static_cast<std::uint32_t>((1ull << 32) / h_ + 1);
    vStep_ = static_cast<std::uint32_t>(std::min<std::uint64_t>((1ull << 32) / v_ + 1, 0xFFFFFFFFu));
  }

  std::uint32_t FlushRows() const override { return 0; }

  std::uint32_t Row(const std::uint8_t* in, std::uint8_t, std::uint8_t* const* out, std::uint8_t* outFlags) override {
    Horizontal(in, cur_.data());
    const std::uint32_t n = v_ >= kScaleOne ? Enlarge(out) : Reduce(out);
    for (std::uint32_t i = 0; i < n; ++i) outFlags[i] = 0;
    return n;
  }

 private:
  void Horizontal(const std::uint8_t* in, std::uint8_t* row) {
    const std::uint32_t c = channels_;
    std::memcpy(padded_.data(), in, static_cast<std::size_t>(width_) * c);
    // The last pixel once more past the end, for the interpolation.
    std::memcpy(padded_.data() + static_cast<std::size_t>(width_) * c, in + static_cast<std::size_t>(width_ - 1) * c, c);
    const std::uint8_t* p = padded_.data();
    if (h_ == kScaleOne) {
      std::memcpy(row, p, static_cast<std::size_t>(width_) * c);
    } else if (h_ > kScaleOne) {
      std::uint64_t pos = 0;
      for (std::uint32_t x = 0; x < outWidth_; ++x, pos += step_) {
        const std::uint32_t i = std::min<std::uint32_t>(static_cast<std::uint32_t>(pos >> 16), width_ - 1);
        const std::uint32_t f = (pos >> 8) & 0xFF;
        for (std::uint32_t k = 0; k < c; ++k) {
          row[x * c + k] = static_cast<std::uint8_t>(((256 - f) * p[i * c + k] + f * p[(i + 1) * c + k]) >> 8);
        }
      }
    } else {
      // Each input pixel covers h of an output pixel; one that crosses a
      // boundary is split between the two. Boundaries are exact (16.16), the
      // weights 8-bit, and each pixel is divided by the weights it got.
      std::uint32_t acc[3] = {0, 0, 0};
      std::uint32_t weights = 0, have = 0, x = 0;
      for (std::uint32_t i = 0; i < width_ && x < outWidth_; ++i) {
        std::uint32_t left = h_;
        while (left > 0 && x < outWidth_) {
          const std::uint32_t take = std::min(left, kScaleOne - have);
          const std::uint32_t w = (take + 128) >> 8;
          for (std::uint32_t k = 0; k < c; ++k) acc[k] += w * p[i * c + k];
          weights += w;
          have += take;
          left -= take;
          if (have == kScaleOne) {
            for (std::uint32_t k = 0; k < c; ++k) row[x * c + k] = Average(acc[k], weights, p[i * c + k]);
            acc[0] = acc[1] = acc[2] = 0;
            weights = have = 0;
            ++x;
          }
        }
      }
      // A last output pixel left short takes what it has.
      if (x < outWidth_ && weights > 0) {
        for (std::uint32_t k = 0; k < c; ++k) row[x * c + k] = Average(acc[k], weights, kWhite);
        ++x;
      }
      for (; x < outWidth_; ++x) std::memcpy(row + x * c, row + (x - 1) * c, c);
    }
    const std::uint32_t produced = (h_ == kScaleOne ? width_ : outWidth_) * c;
    if (produced < outRowBytes_) std::memset(row + produced, kWhite, outRowBytes_ - produced);
  }

  // Rows between the previous and the current row, weighted in eighths.
  std::uint32_t Enlarge(std::uint8_t* const* out) {
    if (first_) {
      prev_ = cur_;
      first_ = false;
    }
    const std::uint32_t n = count_.Next();
    for (std::uint32_t r = 0; r < n; ++r) {
      const std::uint32_t w = position_ >= kScaleOne ? 0 : kScaleOne - static_cast<std::uint32_t>(position_);
      const std::uint32_t eighths = std::min<std::uint32_t>((w + 4096) / 8192, 8);
      Blend(prev_.data(), cur_.data(), eighths, out[r]);
      position_ += vStep_;
    }
    position_ = position_ >= kScaleOne ? position_ - kScaleOne : 0;
    std::swap(prev_, cur_);
    return n;
  }

  void Blend(const std::uint8_t* prev, const std::uint8_t* cur, std::uint32_t eighths, std::uint8_t* out) const {
    if (eighths == 8) {
      std::memcpy(out, prev, outRowBytes_);
    } else if (eighths == 0) {
      std::memcpy(out, cur, outRowBytes_);
    } else {
      for (std::uint32_t i = 0; i < outRowBytes_; ++i) {
        out[i] = static_cast<std::uint8_t>((eighths * prev[i] + (8 - eighths) * cur[i]) >> 3);
      }
    }
  }

  // Each input row covers v of an output row; one that crosses a boundary is
  // split between the two, as across.
  std::uint32_t Reduce(std::uint8_t* const* out) {
    std::uint32_t left = v_, n = 0;
    while (left > 0) {
      const std::uint32_t take = std::min(left, kScaleOne - have_);
      const std::uint32_t w = (take + 128) >> 8;
      for (std::uint32_t i = 0; i < outRowBytes_; ++i) sum_[i] += w * cur_[i];
      weights_ += w;
      have_ += take;
      left -= take;
      if (have_ == kScaleOne) {
        for (std::uint32_t i = 0; i < outRowBytes_; ++i) out[n][i] = Average(sum_[i], weights_, cur_[i]);
        std::fill(sum_.begin(), sum_.end(), 0);
        have_ = weights_ = 0;
        ++n;
      }
    }
    return n;
  }

  static std::uint8_t Average(std::uint32_t sum, std::uint32_t weights, std::uint8_t fallback) {
    return weights == 0 ? fallback : static_cast<std::uint8_t>((sum + weights / 2) / weights);
  }

  std::uint32_t width_, channels_, h_, v_, outRowBytes_;
  std::uint32_t outWidth_ = 0;
  VerticalCount count_;
  std::vector<std::uint8_t> prev_, cur_, padded_;
  std::vector<std::uint32_t> sum_;
  std::uint32_t step_ = 0, vStep_ = 0;
  std::uint64_t position_ = 0;
  std::uint32_t have_ = 0;
  std::uint32_t weights_ = 0;
  bool first_ = true;
};

}  // namespace

std::unique_ptr<Scaler> CreateGreyScaler(std::uint32_t width, std::uint32_t channels, std::uint32_t h,
                                         std::uint32_t v, std::uint32_t outRowBytes) {
  return std::make_unique<GreyScaler>(width, channels, h, v, outRowBytes);
}

}  // namespace codecbox
