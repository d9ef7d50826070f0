// Test pictures and netpbm files for the rotation engine's tests.
#include "viewer/docscope/tests/rotate_test_support.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace docscope::test {

// Makes the test pictures, reads and writes them as netpbm files, and converts between the plain
// Picture form and the engine's two row layouts. ToLayout and FromLayout are inverses for the same
// size and layout, which lets tests compare engine output with files from outside tools.
// MallocCopy supplies sources the engine may free.
Picture TestPicture(int width, int height, int channels) {
  Picture p{width, height, channels, {}};
  p.pixels.resize(std::size_t(width) * height * channels);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int k = 0; k < channels; ++k) {
        // The ramp wraps: at width 100, x = 99, y = 0, k = 1 gives 252 + 60 = 312, stored as 56.
        int v = (x * 255 / width + y * 128 / height + k * 60) % 256;
        if ((x / 7 + y / 5) % 3 == 0) v = 20 + 40 * k;
        // Order matters: blocks overwrite the ramp and lines overwrite both. Each value depends on
        // k, so swapped channels are noticed.
        if (x % 9 == 4 || y % 8 == 3) v = 250 - 30 * k;
        p.at(x, y)[k] = static_cast<BYTE>(v);
      }
  return p;
}

void WriteNetpbm(const std::string& path, const Picture& picture) {
  std::ofstream f(path, std::ios::binary);
  f << (picture.channels == 1 ? "P5" : "P6") << "\n" << picture.width << " " << picture.height << "\n255\n";
  f.write(reinterpret_cast<const char*>(picture.pixels.data()), std::streamsize(picture.pixels.size()));
}

Picture ReadNetpbm(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  Picture p;
  std::string magic;
  int maxval = 0;
  f >> magic >> p.width >> p.height >> maxval;
  // Exactly one whitespace byte separates the header from the pixels. Skipping more could swallow
  // pixels whose values look like whitespace.
  f.get();
  p.channels = magic == "P6" ? 3 : 1;
  p.pixels.resize(std::size_t(p.width) * p.height * p.channels);
  f.read(reinterpret_cast<char*>(p.pixels.data()), std::streamsize(p.pixels.size()));
  // A short read sets the fail state too, so a truncated file also reports width 0.
  if (!f || maxval != 255) p.width = 0;
  return p;
}

std::vector<BYTE> ToLayout(const Picture& picture, bool bottomUp) {
  const std::size_t line = std::size_t(picture.width) * picture.channels;
  const std::size_t stride = bottomUp ? (line + 3) / 4 * 4 : line;
  // The zero fill is what the padding bytes keep, as only line bytes are copied into each row.
  std::vector<BYTE> out(stride * picture.height, 0);
  for (int y = 0; y < picture.height; ++y) {
    // With 23 rows, display row 0 is stored as row 22.
    const int row = bottomUp ? picture.height - 1 - y : y;
    std::memcpy(&out[row * stride], picture.at(0, y), line);
  }
  return out;
}

Picture FromLayout(const BYTE* data, int width, int height, int channels, bool bottomUp) {
  Picture p{width, height, channels, {}};
  p.pixels.resize(std::size_t(width) * height * channels);
  const std::size_t line = std::size_t(width) * channels;
  const std::size_t stride = bottomUp ? (line + 3) / 4 * 4 : line;
  for (int y = 0; y < height; ++y) {
    const int row = bottomUp ? height - 1 - y : y;
    std::memcpy(p.at(0, y), data + row * stride, line);
  }
  return p;
}

BYTE* MallocCopy(const std::vector<BYTE>& bytes, std::size_t size) {
  auto* block = static_cast<BYTE*>(std::malloc(std::max(size, bytes.size())));
  // The fill comes before the copy, so only the bytes beyond the content keep 0xCD.
  std::memset(block, 0xCD, std::max(size, bytes.size()));
  std::memcpy(block, bytes.data(), bytes.size());
  return block;
}

bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

}  // namespace docscope::test
