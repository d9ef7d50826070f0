// A bottom-up 24-bit picture as the recording side hands it over: rows padded
// to 4 bytes, the top image row last in memory, addressed from that row with
// the next image row one stride lower.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace upscaleutil_test {

using Colour = std::array<std::uint8_t, 3>;  // blue, green, red

class DibPicture {
 public:
  DibPicture(int width, int height)
      : width_(width), height_(height), stride_((3 * width + 3) / 4 * 4),
        bytes_(static_cast<std::size_t>(stride_) * height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const { return stride_; }
  std::uint8_t* bytes() { return bytes_.data(); }

  // Pixel (x, y), y counted from the top image row.
  std::uint8_t* At(int x, int y) { return bytes_.data() + static_cast<std::size_t>(height_ - 1 - y) * stride_ + 3 * x; }
  Colour Get(int x, int y) {
    const std::uint8_t* p = At(x, y);
    return {p[0], p[1], p[2]};
  }
  void Set(int x, int y, Colour c) {
    std::uint8_t* p = At(x, y);
    p[0] = c[0], p[1] = c[1], p[2] = c[2];
  }
  const std::uint8_t* Top() { return At(0, 0); }

 private:
  int width_, height_, stride_;
  std::vector<std::uint8_t> bytes_;
};

// Colour number n, distinct for distinct n below 2^24.
inline Colour ColourOf(std::uint32_t n) {
  return {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n >> 16)};
}

}  // namespace upscaleutil_test
