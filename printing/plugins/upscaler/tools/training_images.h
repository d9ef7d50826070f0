// Synthetic pictures for training resolution synthesis: text, edges and lines
// at many angles, gradients and noise. Each is made at the doubled resolution
// and halved, so that every pair says what a doubled pixel should have been.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace upscaler::training {

// Three planes (red, green, blue), row by row.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> planes[3];
  std::uint8_t* Row(int plane, int y) { return planes[plane].data() + static_cast<std::size_t>(y) * width; }
  const std::uint8_t* Row(int plane, int y) const {
    return planes[plane].data() + static_cast<std::size_t>(y) * width;
  }
};

Picture MakeText(std::mt19937& random, int size);
Picture MakeEdges(std::mt19937& random, int size);
Picture MakeLines(std::mt19937& random, int size);
Picture MakeGradient(std::mt19937& random, int size);
Picture MakeNoise(std::mt19937& random, int size);

// Each pixel the rounded mean of a 2 x 2 block.
Picture Halve(const Picture& p);
// Turned upside down, mirrored, or both.
Picture Flip(const Picture& p, bool vertical, bool horizontal);

}  // namespace upscaler::training
