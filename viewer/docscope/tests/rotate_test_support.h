// Pictures, netpbm files and call helpers shared by the rotation engine's tests.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"

namespace docscope::test {

// Rows top-down, unpadded, channels bytes a pixel.
struct Picture {
  int width = 0, height = 0, channels = 1;
  std::vector<BYTE> pixels;
  BYTE* at(int x, int y) { return &pixels[(std::size_t(y) * width + x) * channels]; }
  const BYTE* at(int x, int y) const { return &pixels[(std::size_t(y) * width + x) * channels]; }
};

// Shading, hard-edged blocks and fine lines, different per channel.
Picture TestPicture(int width, int height, int channels);

void WriteNetpbm(const std::string& path, const Picture& picture);
Picture ReadNetpbm(const std::string& path);  // width 0 when unreadable

// The picture in a layout: top-down unpadded, or bottom-up with rows padded
// to 4 bytes (the picture's top row last in memory).
std::vector<BYTE> ToLayout(const Picture& picture, bool bottomUp);
Picture FromLayout(const BYTE* data, int width, int height, int channels, bool bottomUp);

// A std::malloc block holding `bytes`, at least `size` long (the rest 0xCD).
BYTE* MallocCopy(const std::vector<BYTE>& bytes, std::size_t size);

// Runs a command through the shell; true on exit status 0.
bool Run(const std::string& command);

}  // namespace docscope::test
