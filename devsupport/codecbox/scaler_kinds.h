// The scalers behind CreateScaler.
#pragma once

#include "devsupport/codecbox/scaler.h"

namespace codecbox {

constexpr std::uint32_t kScaleOne = 0x10000;

// Rows out for one row in: the integer part of the carried fraction plus v.
class VerticalCount {
 public:
  explicit VerticalCount(std::uint32_t v) : v_(v) {}
  std::uint32_t Next() {
    const std::uint64_t sum = static_cast<std::uint64_t>(fraction_) + v_;
    fraction_ = static_cast<std::uint32_t>(sum & 0xFFFF);
    return static_cast<std::uint32_t>(sum >> 16);
  }

 private:
  std::uint32_t v_;
  std::uint32_t fraction_ = 0;
};

std::unique_ptr<Scaler> CreateSmoothingBilevelScaler(std::uint32_t width, std::uint32_t h, std::uint32_t v,
                                                     std::uint32_t outRowBytes);
std::unique_ptr<Scaler> CreateFastBilevelScaler(std::uint32_t width, std::uint32_t h, std::uint32_t v,
                                                std::uint32_t outRowBytes);
std::unique_ptr<Scaler> CreateGreyScaler(std::uint32_t width, std::uint32_t channels, std::uint32_t h,
                                         std::uint32_t v, std::uint32_t outRowBytes);

}  // namespace codecbox
